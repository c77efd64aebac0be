#include "boleto/engine/banks/Sicoob.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

#include <QHash>
#include <algorithm>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

const QString kDdmmyy = QStringLiteral("ddmmyy");
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// Weights of the nosso-número digit, repeated from the left over the 21 digits.
constexpr int kPesosNossoNumero[] = {3, 1, 9, 7};

// Document kinds by Sicoob CNAB 240 code; a kind not listed is "99".
const QHash<QString, QString> &especies240() {
  static const QHash<QString, QString> table = {
      {"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
      {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
      {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
      {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
      {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};
  return table;
}

// Document kinds by Sicoob CNAB 400 code; a kind not listed is written as it is.
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
  return table;
}

// CNAB 400 movement codes; a kind not listed registers ("01").
const QHash<TTipoOcorrencia, QString> &movimentos400() {
  using enum TTipoOcorrencia;
  static const QHash<TTipoOcorrencia, QString> table = {
      {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"},
      {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},
      {toRemessaAlterarNumeroControle, "08"},
      {toRemessaProtestar, "09"},
      {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
      {toRemessaDispensarJuros, "11"},
      {toRemessaAlterarDadosPagador, "12"},
      {toRemessaOutrasOcorrencias, "31"},
      {toRemessaAlterarOutrosDados, "31"},
      {toRemessaBaixaporPagtoDiretoCedente, "34"}};
  return table;
}

bool carteiraValida(const QString &carteira) {
  return carteira == QLatin1String("1") || carteira == QLatin1String("3");
}

// Instalment 0 (and anything below) is sent as instalment 1.
int parcela(const TTitulo &t) { return std::max(t.Parcela, 1); }

bool somenteZeros(const QString &text) { return text.count(QLatin1Char('0')) == text.size(); }

// Protest (or negative registration) code and its days, zero-filled to 2; without days "3"
// (do not protest) and "00".
QString protesto240(const TTitulo &t) {
  QString codigo = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                      : QStringLiteral("1");
  int dias = t.DiasDeProtesto();
  switch (t.CodigoNegativacao) {
  case TCodigoNegativacao::cnProtestarCorrido:
    codigo = QStringLiteral("1");
    break;
  case TCodigoNegativacao::cnProtestarUteis:
    codigo = QStringLiteral("2");
    break;
  case TCodigoNegativacao::cnNegativar:
    codigo = QStringLiteral("8");
    dias = t.DiasDeNegativacao();
    break;
  default:
    break;
  }
  if (dias <= 0)
    return QStringLiteral("300");
  return codigo + zeroFill(dias, 2);
}

QString tipoAvalista(const TSacadoAvalista &a) {
  if (digitsOnly(a.CNPJCPF).isEmpty())
    return QStringLiteral("0");
  switch (a.Pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("1");
  case TPessoa::pJuridica:
    return QStringLiteral("2");
  default:
    return QStringLiteral("9");
  }
}

} // namespace

TBancoSicoob::TBancoSicoob(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobBancoob) {
  CodigosMoraAceitos = QStringLiteral("0123");
}

QString TBancoSicoob::DocumentoDigitoNossoNumero(TTitulo &titulo) {
  return zeroFill(Cedente().Agencia(), 4) + zeroFill(Cedente().CodigoCedente, 10) +
         zeroFill(titulo.NossoNumero().trimmed(), 7);
}

// 11 - (sum mod 11), where 10 and 11 are written 0; a character that is not a digit counts 0.
QString TBancoSicoob::CalcularDigitoVerificador(TTitulo &titulo) {
  const QString docto = DocumentoDigitoNossoNumero(titulo);
  int soma = 0;
  for (qsizetype i = 0; i < docto.size(); ++i)
    soma += std::max(docto[i].digitValue(), 0) * kPesosNossoNumero[i % 4];
  const int digito = 11 - soma % 11;
  return QString::number(digito >= 10 ? 0 : digito);
}

QString TBancoSicoob::DefineCampoLivreCodigoBarras(TTitulo &titulo) {
  const TCedente &c = Cedente();
  return padRight(titulo.Carteira(), 1) + zeroFill(digitsOnly(c.Agencia()), 4) +
         zeroFill(c.Modalidade.trimmed(), 2) + zeroFill(c.CodigoCedente.trimmed(), 7) +
         zeroFill(titulo.NossoNumero(), 7) + CalcularDigitoVerificador(titulo) +
         zeroFill(parcela(titulo), 3);
}

QString TBancoSicoob::MontarCodigoBarras(TTitulo &titulo) {
  if (!carteiraValida(titulo.Carteira()))
    throw base::Exception(QStringLiteral("Carteira Inválida.") + kQuebraLinha +
                          QStringLiteral("Utilize \"1\" ou \"3\"."));
  return TBancoClass::MontarCodigoBarras(titulo);
}

QString TBancoSicoob::MontarCampoNossoNumero(TTitulo &titulo) {
  return titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

// Agency "/" beneficiary code with its last character as the digit after a "-".
QString TBancoSicoob::MontarCampoCodigoCedente(TTitulo &) {
  const QString &codigo = Cedente().CodigoCedente;
  const qsizetype corpo = std::max<qsizetype>(codigo.size() - 1, 0);
  return Cedente().Agencia() + QLatin1Char('/') + codigo.left(corpo) + QLatin1Char('-') +
         codigo.mid(corpo);
}

QString TBancoSicoob::DefineEspecieDoc(TTitulo &titulo) {
  const QString especie = titulo.EspecieDoc.toUpper();
  if (Motor().LayoutRemessa == TLayoutRemessa::c240)
    return especies240().value(especie, QStringLiteral("99"));
  return especies400().value(especie, titulo.EspecieDoc);
}

// A title without a code is given Sicoob's own: "1" amount per day, "2" monthly rate, "0" no
// interest. A title without interest is sent as "0" whatever its code.
QString TBancoSicoob::CodigoMoraRemessa(TTitulo &titulo) {
  const bool juros = titulo.ValorMoraJuros > 0;
  if (titulo.CodigoMora().isEmpty()) {
    QString codigo = QStringLiteral("0");
    if (juros && titulo.CodigoMoraJuros == TCodigoJuros::cjValorDia)
      codigo = QStringLiteral("1");
    else if (juros && titulo.CodigoMoraJuros == TCodigoJuros::cjTaxaMensal)
      codigo = QStringLiteral("2");
    titulo.setCodigoMora(codigo);
  }
  return juros ? titulo.CodigoMora() : QStringLiteral("0");
}

QString TBancoSicoob::CodigoMultaRemessa(TTitulo &titulo) {
  if (titulo.PercentualMulta <= 0)
    return QStringLiteral("0");
  return titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2");
}

// No fine date is made up: without DataMulta the field stays zero.
QString TBancoSicoob::DataMultaRemessa(TTitulo &titulo, const QString &formato) {
  if (titulo.DataMulta > 0 && titulo.PercentualMulta > 0)
    return dateText(titulo.DataMulta, formato);
  return zeros(static_cast<int>(formato.size()));
}

QString TBancoSicoob::CodigoEmissaoBoleto() {
  switch (Cedente().ResponEmissao) {
  case TResponEmissao::tbBancoEmite:
    return QStringLiteral("1");
  case TResponEmissao::tbBancoReemite:
    return QStringLiteral("3");
  case TResponEmissao::tbBancoNaoReemite:
    return QStringLiteral("4");
  default:
    return QStringLiteral("2");
  }
}

QString TBancoSicoob::DigitoAgenciaContaRemessa() {
  return padRight(Cedente().DigitoVerificadorAgenciaConta, 1, QLatin1Char('0'));
}

// CNAB 400 has a table of its own; CNAB 240 is FEBRABAN's with "23" for new payer data.
QString TBancoSicoob::TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) {
  if (Motor().LayoutRemessa == TLayoutRemessa::c400)
    return movimentos400().value(tipo, QStringLiteral("01"));
  if (tipo == TTipoOcorrencia::toRemessaAlterarDadosPagador)
    return QStringLiteral("23");
  return TBancoClass::TipoOcorrenciaToCodRemessa(tipo);
}

void TBancoSicoob::GerarRegistroHeader400(int numeroRemessa, QStringList &remessa) {
  const TCedente &c = Cedente();
  const base::TDateTime hoje = platform::processClock().Now();
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))        // 1-11
                     .alpha(QStringLiteral("COBRANÇA"), 8)       // 12-19
                     .blanks(7)                                  // 20-26
                     .text(padLeft(digitsOnly(c.Agencia()), 4))  // 27-30
                     .text(padLeft(c.AgenciaDigito, 1))          // 31
                     .num(c.CodigoCedente.trimmed(), 9)          // 32-40
                     .blanks(6)                                  // 41-46
                     .text(padLeft(c.NomeCedente, 30))           // 47-76
                     .alpha(QStringLiteral("756BANCOOBCED"), 18) // 77-94
                     .text(dateText(hoje, kDdmmyy))              // 95-100
                     .num(numeroRemessa, 7)                      // 101-107
                     .blanks(287)                                // 108-394
                     .text(QStringLiteral("000001"))             // 395-400
                     .upper());
}

void TBancoSicoob::GerarRegistroTransacao400(TTitulo &t, QStringList &remessa) {
  if (t.Carteira().isEmpty())
    throw base::Exception(QStringLiteral("Carteira Inválida.") + kQuebraLinha);
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const QString agencia = digitsOnly(c.Agencia());
  QStringList mensagem;
  for (const QString &linha : t.Mensagem)
    mensagem.append(linha.trimmed());
  const bool juridica = c.TipoInscricao == TPessoa::pJuridica;
  const bool bancoEmite = c.ResponEmissao != TResponEmissao::tbCliEmite;
  const QString aceite =
      t.Aceite == TAceiteTitulo::atSim ? QStringLiteral("1") : QStringLiteral("0");
  remessa.append(
      CnabRecord()
          .text(QStringLiteral("1"))                                                   // 1
          .text(juridica ? QStringLiteral("02") : QStringLiteral("01"))                // 2-3
          .text(padLeft(digitsOnly(c.CNPJCPF()), 14))                                  // 4-17
          .num(agencia, 4)                                                             // 18-21
          .alpha(c.AgenciaDigito.isEmpty() ? QStringLiteral("0") : c.AgenciaDigito, 1) // 22
          .num(digitsOnly(c.Conta()).right(8), 8)                                      // 23-30
          .alpha(c.ContaDigito, 1)                                                     // 31
          .text(QStringLiteral("000000"))                                              // 32-37
          .alpha(t.SeuNumero.trimmed(), 25)                                            // 38-62
          .num(t.NossoNumero() + CalcularDigitoVerificador(t), 12)                     // 63-74
          .num(parcela(t), 2)                                                          // 75-76
          .text(QStringLiteral("00"))                                                  // 77-78
          .blanks(7)                                                                   // 79-85
          .text(QStringLiteral("000"))                                                 // 86-88
          .text(QStringLiteral("0"))                                                   // 89
          .text(QStringLiteral("00000"))                                               // 90-94
          .text(QStringLiteral("0"))                                                   // 95
          .text(QStringLiteral("000000"))                                              // 96-101
          .blanks(4)                                                                   // 102-105
          .text(bancoEmite ? QStringLiteral("1") : QStringLiteral("2"))                // 106
          .num(c.Modalidade.trimmed(), 2)                                              // 107-108
          .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2)             // 109-110
          .alpha(t.NumeroDocumento.trimmed(), 10)                                      // 111-120
          .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                                 // 121-126
          .num(t.ValorDocumento().cents(), 13)                                         // 127-139
          .text(QStringLiteral("756"))                                                 // 140-142
          .num(agencia, 4)                                                             // 143-146
          .alpha(c.AgenciaDigito, 1)                                                   // 147
          .alpha(DefineEspecieDoc(t), 2)                                               // 148-149
          .text(aceite)                                                                // 150
          .alpha(dateText(t.DataDocumento, kDdmmyy), 6)                                // 151-156
          .num(t.Instrucao1.trimmed(), 2)                                              // 157-158
          .num(t.Instrucao2.trimmed(), 2)                                              // 159-160
          .num(scaledRounded(t.ValorMoraJuros, 4), 6)                                  // 161-166
          .num(scaledRounded(t.PercentualMulta, 4), 6)                                 // 167-172
          .alpha(CodigoCarteiraEnvio(t), 1)                                            // 173
          .alpha(dateOrZeros(t.DataDesconto, kDdmmyy), 6)                              // 174-179
          .num(t.ValorDesconto.cents(), 13)                                            // 180-192
          .text(QStringLiteral("9"))                                                   // 193
          .zeros(25)                                                                   // 194-218
          .alpha(CodigoTipoPessoaSacado(t), 2)                                         // 219-220
          .num(digitsOnly(s.CNPJCPF), 14)                                              // 221-234
          .alpha(s.NomeSacado, 40)                                                     // 235-274
          .alpha(s.Logradouro + QLatin1Char(' ') + s.Numero, 37)                       // 275-311
          .alpha(s.Bairro, 15)                                                         // 312-326
          .alpha(s.CEP, 8)                                                             // 327-334
          .alpha(s.Cidade, 15)                                                         // 335-349
          .alpha(s.UF, 2)                                                              // 350-351
          .alpha(mensagem.join(QString()), 40)                                         // 352-391
          .num(t.DiasDeProtesto(), 2)                                                  // 392-393
          .blanks(1)                                                                   // 394
          .num(remessa.size() + 1, 6)                                                  // 395-400
          .upper());
}

// File header and batch header; a new file starts the batch counters from zero.
QString TBancoSicoob::GerarRegistroHeader240(int numeroRemessa) {
  segmentosLote_ = 0;
  totalTitulos_ = base::Currency();
  const TCedente &c = Cedente();
  const QString cnpj = digitsOnly(c.CNPJCPF());
  const QString agencia = digitsOnly(c.Agencia());
  const QString conta = digitsOnly(c.Conta());
  const base::TDateTime agora = platform::processClock().Now();
  const QString hoje = dateText(agora, kDdmmyyyy);
  const QString arquivo = CnabRecord()
                              .num(Numero, 3)                                  // 1-3
                              .text(QStringLiteral("0000"))                    // 4-7
                              .text(QStringLiteral("0"))                       // 8
                              .blanks(9)                                       // 9-17
                              .text(CodigoTipoInscricaoCedente())              // 18
                              .num(cnpj, 14)                                   // 19-32
                              .alpha(c.Convenio, 20)                           // 33-52
                              .text(QStringLiteral("0"))                       // 53
                              .num(agencia, 4)                                 // 54-57
                              .text(DigitoAgenciaRemessa())                    // 58
                              .num(conta, 12)                                  // 59-70
                              .text(DigitoContaRemessa())                      // 71
                              .text(DigitoAgenciaContaRemessa())               // 72
                              .alpha(c.NomeCedente, 30)                        // 73-102
                              .alpha(Nome, 30)                                 // 103-132
                              .blanks(10)                                      // 133-142
                              .text(QStringLiteral("1"))                       // 143
                              .text(hoje)                                      // 144-151
                              .text(dateText(agora, QStringLiteral("hhnnss"))) // 152-157
                              .num(numeroRemessa, 6)                           // 158-163
                              .num(LayoutVersaoArquivo, 3)                     // 164-166
                              .text(QStringLiteral("00000"))                   // 167-171
                              .blanks(69)                                      // 172-240
                              .str();
  const QString lote = CnabRecord()
                           .num(Numero, 3)                     // 1-3
                           .text(QStringLiteral("0001"))       // 4-7
                           .text(QStringLiteral("1"))          // 8
                           .text(QStringLiteral("R"))          // 9
                           .text(QStringLiteral("01"))         // 10-11
                           .blanks(2)                          // 12-13
                           .num(LayoutVersaoLote, 3)           // 14-16
                           .blanks(1)                          // 17
                           .text(CodigoTipoInscricaoCedente()) // 18
                           .num(cnpj, 15)                      // 19-33
                           .blanks(20)                         // 34-53
                           .text(QStringLiteral("0"))          // 54
                           .num(agencia, 4)                    // 55-58
                           .text(DigitoAgenciaRemessa())       // 59
                           .num(conta, 12)                     // 60-71
                           .text(DigitoContaRemessa())         // 72
                           .blanks(1)                          // 73
                           .alpha(c.NomeCedente, 30)           // 74-103
                           .blanks(80)                         // 104-183
                           .num(numeroRemessa, 8)              // 184-191
                           .text(hoje)                         // 192-199
                           .zeros(8)                           // 200-207
                           .blanks(33)                         // 208-240
                           .str();
  return arquivo + kQuebraLinha + lote;
}

// Segments P, Q, R and S for every title, numbered on through the batch.
QString TBancoSicoob::GerarRegistroTransacao240(TTitulo &titulo) {
  totalTitulos_ += titulo.ValorDocumento();
  const QString p = segmentoP(titulo);
  const QString q = segmentoQ(titulo);
  const QString r = segmentoR(titulo);
  const QString s = segmentoS(titulo);
  return QStringList{p, q, r, s}.join(kQuebraLinha);
}

CnabRecord TBancoSicoob::inicioSegmento(QChar segmento, TTitulo &t) {
  ++segmentosLote_;
  CnabRecord registro;
  registro
      .num(Numero, 3)                                                   // 1-3
      .text(QStringLiteral("0001"))                                     // 4-7
      .text(QStringLiteral("3"))                                        // 8
      .num(segmentosLote_, 5)                                           // 9-13
      .text(QString(segmento))                                          // 14
      .blanks(1)                                                        // 15
      .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2); // 16-17
  return registro;
}

QString TBancoSicoob::segmentoP(TTitulo &t) {
  const TCedente &c = Cedente();
  const QString nossoNumero = somenteZeros(t.NossoNumero())
                                  ? t.NossoNumero()
                                  : MontarCampoNossoNumero(t).remove(QLatin1Char('-'));
  const QString modalidade = c.Modalidade.trimmed();
  const QString codigoMora = CodigoMoraRemessa(t);
  const bool juros = codigoMora != QLatin1String("0");
  const bool desconto = t.ValorDesconto > base::Currency();
  return inicioSegmento(QLatin1Char('P'), t)
      .text(QStringLiteral("0"))                                        // 18
      .num(digitsOnly(c.Agencia()), 4)                                  // 19-22
      .text(DigitoAgenciaRemessa())                                     // 23
      .num(digitsOnly(c.Conta()), 12)                                   // 24-35
      .text(DigitoContaRemessa())                                       // 36
      .blanks(1)                                                        // 37
      .num(nossoNumero, 10)                                             // 38-47
      .num(parcela(t), 2)                                               // 48-49
      .num(modalidade.isEmpty() ? QStringLiteral("02") : modalidade, 2) // 50-51
      .text(QStringLiteral("4"))                                        // 52
      .blanks(5)                                                        // 53-57
      .alpha(t.Carteira(), 1)                                           // 58
      .text(QStringLiteral("0"))                                        // 59
      .blanks(1)                                                        // 60
      .alpha(CodigoEmissaoBoleto(), 1)                                  // 61
      .alpha(CodigoCarteiraEnvio(t), 1)                                 // 62
      .alpha(t.NumeroDocumento, 15)                                     // 63-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                    // 78-85
      .num(t.ValorDocumento().cents(), 15)                              // 86-100
      .text(QStringLiteral("00000"))                                    // 101-105
      .blanks(1)                                                        // 106
      .alpha(DefineEspecieDoc(t), 2)                                    // 107-108
      .alpha(CodigoAceiteAN(t), 1)                                      // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)                   // 110-117
      .alpha(codigoMora, 1)                                             // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                     // 119-126
      .num(juros ? scaledRounded(t.ValorMoraJuros) : 0, 15)             // 127-141
      .alpha(TipoDescontoToString(t.TipoDesconto), 1)                   // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                       // 143-150
      .num(desconto ? t.ValorDesconto.cents() : 0, 15)                  // 151-165
      .num(t.ValorIOF.cents(), 15)                                      // 166-180
      .num(t.ValorAbatimento.cents(), 15)                               // 181-195
      .alpha(t.SeuNumero, 25)                                           // 196-220
      .text(protesto240(t))                                             // 221-223
      .text(QStringLiteral("0"))                                        // 224
      .blanks(3)                                                        // 225-227
      .text(QStringLiteral("09"))                                       // 228-229
      .num(digitsOnly(c.Operacao), 10)                                  // 230-239
      .blanks(1)                                                        // 240
      .str();
}

// The payer's kind follows its document: up to 11 digits is a CPF, so a natural person.
QString TBancoSicoob::segmentoQ(TTitulo &t) {
  TSacado &s = t.Sacado;
  s.Pessoa = digitsOnly(s.CNPJCPF).size() < 12 ? TPessoa::pFisica : TPessoa::pJuridica;
  const TSacadoAvalista &a = s.SacadoAvalista;
  const QString endereco =
      s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
  return inicioSegmento(QLatin1Char('Q'), t)
      .text(s.Pessoa == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                   // 19-33
      .alpha(s.NomeSacado, 40)                                                          // 34-73
      .alpha(endereco, 40)                                                              // 74-113
      .alpha(s.Bairro, 15)                                                              // 114-128
      .num(s.CEP, 8)                                                                    // 129-136
      .alpha(s.Cidade, 15)                                                              // 137-151
      .alpha(s.UF, 2)                                                                   // 152-153
      .text(tipoAvalista(a))                                                            // 154
      .num(digitsOnly(a.CNPJCPF), 15)                                                   // 155-169
      .alpha(a.NomeAvalista, 30)                                                        // 170-199
      .blanks(10)                                                                       // 200-209
      .text(QStringLiteral("000"))                                                      // 210-212
      .blanks(28)                                                                       // 213-240
      .str();
}

QString TBancoSicoob::segmentoR(TTitulo &t) {
  const bool desconto2 = t.ValorDesconto2 > base::Currency();
  const bool multa = t.PercentualMulta > 0;
  const QString dataDesconto2 =
      desconto2 && t.DataDesconto2 > 0 ? dateText(t.DataDesconto2, kDdmmyyyy) : zeros(8);
  return inicioSegmento(QLatin1Char('R'), t)
      .alpha(TipoDescontoToString(t.TipoDesconto2), 1)       // 18
      .text(dataDesconto2)                                   // 19-26
      .num(desconto2 ? t.ValorDesconto2.cents() : 0, 15)     // 27-41
      .text(QStringLiteral("0"))                             // 42
      .zeros(8)                                              // 43-50
      .zeros(15)                                             // 51-65
      .alpha(CodigoMultaRemessa(t), 1)                       // 66
      .alpha(DataMultaRemessa(t, kDdmmyyyy), 8)              // 67-74
      .num(multa ? scaledRounded(t.PercentualMulta) : 0, 15) // 75-89
      .blanks(10)                                            // 90-99
      .blanks(80)                                            // 100-179
      .blanks(20)                                            // 180-199
      .alpha(dateOrZeros(t.DataLimitePagto, kDdmmyyyy), 8)   // 200-207
      .text(QStringLiteral("000"))                           // 208-210
      .text(QStringLiteral("00000"))                         // 211-215
      .blanks(1)                                             // 216
      .zeros(12)                                             // 217-228
      .blanks(2)                                             // 229-230
      .text(QStringLiteral("0"))                             // 231
      .blanks(9)                                             // 232-240
      .str();
}

// The message without its line breaks, in five pieces of 40; blank when there is none.
QString TBancoSicoob::segmentoS(TTitulo &t) {
  QString mensagem = t.Mensagem.join(QString());
  mensagem.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  CnabRecord registro = inicioSegmento(QLatin1Char('S'), t);
  registro.text(QStringLiteral("3")); // 18
  for (int parte = 0; parte < 5; ++parte)
    registro.alpha(mensagem.mid(parte * 40, 40), 40); // 19-218
  return registro.blanks(22).str();                   // 219-240
}

// Batch and file trailers. n entries so far: the header and one per title, each title four
// segments.
QString TBancoSicoob::GerarRegistroTrailler240(QStringList &remessa) {
  const int64_t n = remessa.size();
  const QString lote = CnabRecord()
                           .num(Numero, 3)                 // 1-3
                           .text(QStringLiteral("0001"))   // 4-7
                           .text(QStringLiteral("5"))      // 8
                           .blanks(9)                      // 9-17
                           .num(n * 4 - 2, 6)              // 18-23 records of the batch
                           .num(n - 1, 6)                  // 24-29 titles
                           .num(totalTitulos_.cents(), 17) // 30-46
                           .text(QStringLiteral("000000")) // 47-52
                           .zeros(17)                      // 53-69
                           .zeros(46)                      // 70-115
                           .blanks(8)                      // 116-123
                           .blanks(117)                    // 124-240
                           .str();
  const QString arquivo = CnabRecord()
                              .num(Numero, 3)                 // 1-3
                              .text(QStringLiteral("9999"))   // 4-7
                              .text(QStringLiteral("9"))      // 8
                              .blanks(9)                      // 9-17
                              .text(QStringLiteral("000001")) // 18-23 batches
                              .num(n * 4, 6)                  // 24-29 records of the file
                              .text(QStringLiteral("000000")) // 30-35
                              .blanks(205)                    // 36-240
                              .str();
  totalTitulos_ = base::Currency();
  return lote + kQuebraLinha + arquivo;
}

} // namespace tarvio::boleto
