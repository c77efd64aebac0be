#include "boleto/engine/banks/BancoBrasil.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/BusinessDays.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;
using base::Exception;

const QString kDdmmyy = QStringLiteral("ddmmyy");
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

bool umaDe(const QString &valor, std::initializer_list<const char *> opcoes) {
  return std::any_of(opcoes.begin(), opcoes.end(),
                     [&](const char *o) { return valor == QLatin1String(o); });
}

// The last `width` characters, zero-filled. A number stored wider than its part of a composed
// field keeps its significant digits rather than its leading zeros.
QString ultimos(const QString &texto, int width) { return zeroFill(texto.right(width), width); }

// An account as a number, without leading zeros; a text that is not a number stays as it is.
QString comoNumero(const QString &texto) {
  bool ok = false;
  const qlonglong numero = texto.trimmed().toLongLong(&ok);
  return ok ? QString::number(numero) : texto;
}

bool soZeros(const QString &texto) { return texto.count(QLatin1Char('0')) == texto.size(); }

// CNAB 240 file layout versions the bank accepts, with the batch version of each.
struct Versao {
  int arquivo;
  int lote;
};
constexpr Versao kVersoes[] = {{30, 20}, {40, 30}, {80, 40}, {82, 41},
                               {83, 42}, {84, 43}, {87, 45}};

// CNAB 240 wallet code: the wallets that keep the title's own code, and which codes they keep
// (nullptr: all); any other wallet or code is "7".
struct RegraCarteira {
  const char *carteira;
  const char *mantem;
};
constexpr RegraCarteira kCarteiras240[] = {
    {"11", "1234"}, {"12", "1"}, {"17", "234"}, {"31", nullptr}, {"51", nullptr}};

// CNAB 400 document kinds; any other kind is "00".
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                {"RC", "05"}, {"LC", "08"}, {"DS", "12"},
                                                {"ND", "13"}};
  return table;
}

QString codigoDesconto(const TTitulo &t) {
  if (t.ValorDesconto <= base::Currency())
    return QStringLiteral("0");
  if (t.DataDesconto <= 0)
    return QStringLiteral("3");
  return t.TipoDesconto == TTipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                       : QStringLiteral("1");
}

// A later discount date only counts after the one before it.
QString dataDescontoSeguinte(base::TDateTime anterior, base::TDateTime data, base::Currency valor) {
  if (valor > base::Currency() && anterior < data)
    return dateText(data, kDdmmyyyy);
  return zeros(8);
}

int64_t centavosPositivos(base::Currency valor) {
  return valor > base::Currency() ? valor.cents() : 0;
}

int64_t multaEmCentesimos(const TTitulo &t) {
  return t.PercentualMulta > 0 ? scaledRounded(t.PercentualMulta) : 0;
}

// Days after the due date up to the later of the payment limit and the write-off; 0 when that
// is not after the due date.
int diasLimite(const TTitulo &t) {
  return std::max(0, daysBetween(t.Vencimento(), std::max(t.DataLimitePagto, t.DataBaixa)));
}

// An instruction code of the title; "00" counts as none.
QString codigoInstrucao(const QString &codigo) {
  const QString c = padLeft(codigo.trimmed(), 2, QLatin1Char('0'));
  return c == QLatin1String("00") ? QString() : c;
}

QString enderecoSacado400(const TSacado &s) {
  return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") +
         s.Complemento.trimmed();
}

QString observacao400(const TTitulo &t) {
  if (!t.Mensagem.isEmpty())
    return t.Mensagem.first();
  const TSacadoAvalista &a = t.Sacado.SacadoAvalista;
  const QString documento = digitsOnly(a.CNPJCPF);
  if (documento.isEmpty())
    return QString();
  if (a.Pessoa == TPessoa::pJuridica)
    return a.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + documento;
  return a.NomeAvalista.left(25) + QStringLiteral(" CPF") + documento;
}

QString tipoPessoa400(TPessoa pessoa) {
  switch (pessoa) {
  case TPessoa::pFisica:
    return QStringLiteral("01");
  case TPessoa::pJuridica:
    return QStringLiteral("02");
  default:
    return QStringLiteral("00");
  }
}

QString dataDesconto400(const TTitulo &t) {
  if (t.ValorDesconto <= base::Currency())
    return zeros(6);
  return t.DataDesconto > base::EncodeDate(2000, 1, 1) ? dateText(t.DataDesconto, kDdmmyy)
                                                       : QStringLiteral("777777");
}

int versaoLote240(int arquivo) {
  for (const Versao &v : kVersoes)
    if (v.arquivo == arquivo)
      return v.lote;
  return 20;
}

QString codigoCarteira240(const QString &carac, const QString &carteira) {
  for (const RegraCarteira &r : kCarteiras240) {
    if (carteira != QLatin1String(r.carteira))
      continue;
    if (r.mantem == nullptr || QLatin1String(r.mantem).contains(carac))
      return carac;
  }
  return QStringLiteral("7");
}

QString emissao240(TResponEmissao respon, TCarteiraEnvio envio) {
  const bool email = envio == TCarteiraEnvio::tceBancoEmail;
  switch (respon) {
  case TResponEmissao::tbBancoEmite:
    return email ? QStringLiteral("13") : QStringLiteral("11");
  case TResponEmissao::tbBancoReemite:
    return email ? QStringLiteral("43") : QStringLiteral("41");
  case TResponEmissao::tbBancoNaoReemite:
    return QStringLiteral("52");
  default:
    return QStringLiteral("22");
  }
}

struct Protesto240 {
  QString codigo;
  int dias;
};

Protesto240 protesto240(const TTitulo &t) {
  Protesto240 p{t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                   : QStringLiteral("1"),
                t.DiasDeProtesto()};
  switch (t.CodigoNegativacao) {
  case TCodigoNegativacao::cnProtestarCorrido:
    p.codigo = QStringLiteral("1");
    break;
  case TCodigoNegativacao::cnProtestarUteis:
    p.codigo = QStringLiteral("2");
    break;
  case TCodigoNegativacao::cnNaoProtestar:
    p = {QStringLiteral("3"), 0};
    break;
  case TCodigoNegativacao::cnNegativar:
    p = {QStringLiteral("8"), t.DiasDeNegativacao()};
    break;
  default:
    break;
  }
  if (p.dias <= 0)
    return {QStringLiteral("3"), 0};
  return p;
}

// Collection kind of wallets 11 and 17 in CNAB 400.
QString modalidadeCobranca400(const TTitulo &t) {
  if (!umaDe(t.Carteira().trimmed(), {"11", "17"}))
    return blanks(5);
  switch (t.CaracTitulo) {
  case TCaracTitulo::tcVinculada:
    return QStringLiteral("02VIN");
  case TCaracTitulo::tcDescontada:
    return QStringLiteral("04DSC");
  case TCaracTitulo::tcVendor:
    return QStringLiteral("08VDR");
  default:
    return blanks(5);
  }
}

} // namespace

TBancoBrasil::TBancoBrasil(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobBancoDoBrasil) {
  CodigosMoraAceitos = QStringLiteral("123");
  ModuloMultiplicadorInicial = 9;
  ModuloMultiplicadorFinal = 2;
}

int TBancoBrasil::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                               const QString &convenio) {
  const QString c = convenio.trimmed();
  const QString w = carteira.trimmed();
  if (c.isEmpty())
    throw Exception(Nome + QStringLiteral(" requer que o Convênio do Cedente ") +
                    QStringLiteral("seja informado."));
  if (w.isEmpty())
    throw Exception(Nome + QStringLiteral(" requer que a carteira seja ") +
                    QStringLiteral("informada antes do Nosso Número."));
  const qsizetype l = c.size();
  const bool longo = nossoNumero.size() > 10;
  if (longo && ((l == 6 && umaDe(w, {"16", "18"})) || (l == 7 && umaDe(w, {"17", "18"}))))
    return 17;
  if (l <= 4)
    return 7;
  if (l == 5 || (l == 6 && umaDe(w, {"12", "15", "17", "18"})))
    return 5;
  return l == 6 ? 11 : 10;
}

// Agreement and number: 4 + 7 digits, 6 + 5, 7 + 10, or the free 17-digit number.
TBancoBrasil::NossoNumeroComposto TBancoBrasil::compor(TTitulo &t) {
  const QString convenio = Cedente().Convenio.trimmed();
  const QString &n = t.NossoNumero();
  const int maximo = CalcularTamMaximoNossoNumero(t.Carteira(), n, Cedente().Convenio);
  const qsizetype l = convenio.size();
  const bool comDigito = l != 7 && !(l == 6 && maximo == 17);
  if (umaDe(t.Carteira().trimmed(), {"16", "18"}) && l == 6 && maximo == 17)
    return {ultimos(n, 17), comDigito, true};
  if (l <= 4)
    return {zeroFill(convenio, 4) + ultimos(n, 7), comDigito, false};
  if (l <= 6)
    return {zeroFill(convenio, 6) + ultimos(n, 5), comDigito, false};
  if (l == 7)
    return {convenio + ultimos(n, 10), comDigito, false};
  return {n, comDigito, false};
}

QString TBancoBrasil::DocumentoDigitoNossoNumero(TTitulo &titulo) { return compor(titulo).Numero; }

// Weights 9 to 2: the digit is the remainder itself.
QString TBancoBrasil::TextoDigitoNossoNumero() {
  if (Calculadora.ModuloFinal == 10)
    return QStringLiteral("X");
  return QString::number(Calculadora.ModuloFinal);
}

QString TBancoBrasil::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const NossoNumeroComposto nn = compor(t);
  const QString convenio = Cedente().Convenio.trimmed();
  if (nn.Livre17)
    return zeroFill(convenio, 6) + nn.Numero + QStringLiteral("21");
  // An agreement of more than 7 digits has no barcode form; refusing it beats a short barcode.
  if (convenio.size() > 7)
    throw Exception(Nome + QStringLiteral(" requer um Convênio de até 7 dígitos."));
  const QString carteira = zeroFill(t.Carteira(), 2);
  if (convenio.size() == 7)
    return zeros(6) + nn.Numero + carteira;
  return nn.Numero + zeroFill(digitsOnly(Cedente().Agencia()), 4) +
         zeroFill(comoNumero(digitsOnly(Cedente().Conta())), 8) + carteira;
}

QString TBancoBrasil::MontarCampoNossoNumero(TTitulo &titulo) {
  const NossoNumeroComposto nn = compor(titulo);
  if (!nn.ComDigito)
    return nn.Numero;
  return nn.Numero + QLatin1Char('-') + CalcularDigitoVerificador(titulo);
}

QString TBancoBrasil::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
         comoNumero(c.Conta()) + QLatin1Char('-') + c.ContaDigito;
}

QString TBancoBrasil::MontarCampoCarteira(TTitulo &titulo) {
  const QString modalidade = Cedente().Modalidade.trimmed();
  if (modalidade.isEmpty())
    return titulo.Carteira();
  return titulo.Carteira() + QLatin1Char('/') + modalidade;
}

// ---- CNAB 240 ----

int TBancoBrasil::versaoArquivo240() const {
  for (const Versao &v : kVersoes)
    if (v.arquivo == LayoutVersaoArquivo)
      return v.arquivo;
  return 30;
}

QString TBancoBrasil::GerarRegistroHeader240(int numeroRemessa) {
  const TCedente &c = Cedente();
  const int versao = versaoArquivo240();
  const bool v30 = versao == 30;
  const QString tipo =
      c.TipoInscricao == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1");
  const QString cnpj = digitsOnly(c.CNPJCPF());
  const QString convenio = c.Convenio.trimmed();
  const QString carteira =
      Motor().ListadeBoletos.Count() > 0 ? Motor().ListadeBoletos[0].Carteira() : QString();
  const QString modalidade = c.Modalidade.trimmed();
  const QString conta = zeroFill(digitsOnly(c.Agencia()), 5) + DigitoAgenciaRemessa() +
                        zeroFill(digitsOnly(c.Conta()), 12) + DigitoContaRemessa() + blanks(1);
  const base::TDateTime agora = platform::processClock().Now();
  const QString hoje = dateText(agora, kDdmmyyyy);
  const QString arquivo =
      CnabRecord()
          .text(QStringLiteral("001"))                                    // 1-3
          .text(QStringLiteral("0000"))                                   // 4-7
          .text(QStringLiteral("0"))                                      // 8
          .blanks(9)                                                      // 9-17
          .text(tipo)                                                     // 18
          .num(cnpj, 14)                                                  // 19-32
          .num(convenio, 9)                                               // 33-41
          .text(QStringLiteral("0014"))                                   // 42-45
          .alpha(carteira, 2)                                             // 46-47
          .num(modalidade, 3)                                             // 48-50
          .blanks(2)                                                      // 51-52
          .text(conta)                                                    // 53-72
          .alpha(upperSameLength(base::removeAccents(c.NomeCedente)), 30) // 73-102
          .alpha(QStringLiteral("BANCO DO BRASIL"), 30)                   // 103-132
          .blanks(10)                                                     // 133-142
          .text(QStringLiteral("1"))                                      // 143
          .text(hoje)                                                     // 144-151
          .text(dateText(agora, QStringLiteral("hhnnss")))                // 152-157
          .num(numeroRemessa, 6)                                          // 158-163
          .num(versao, 3)                                                 // 164-166
          .text(QStringLiteral("00000"))                                  // 167-171
          .blanks(20)                                                     // 172-191
          .zeros(20)                                                      // 192-211
          .blanks(11)                                                     // 212-222
          .alpha(v30 ? QStringLiteral("CSP") : QString(), 3)              // 223-225
          .alpha(v30 ? QStringLiteral("000") : QString(), 3)              // 226-228
          .blanks(12)                                                     // 229-240
          .str();
  const QString lote =
      CnabRecord()
          .text(QStringLiteral("0010001"))                                  // 1-7
          .text(QStringLiteral("1R01"))                                     // 8-11
          .blanks(2)                                                        // 12-13
          .num(versaoLote240(versao), 3)                                    // 14-16
          .blanks(1)                                                        // 17
          .text(tipo)                                                       // 18
          .num(cnpj, 15)                                                    // 19-33
          .num(convenio, 9)                                                 // 34-42
          .text(QStringLiteral("0014"))                                     // 43-46
          .alpha(carteira, 2)                                               // 47-48
          .num(modalidade, 3)                                               // 49-51
          .alpha(Motor().Homologacao ? QStringLiteral("TS") : QString(), 2) // 52-53
          .text(conta)                                                      // 54-73
          .alpha(c.NomeCedente, 30)                                         // 74-103
          .blanks(80)                                                       // 104-183
          .num(numeroRemessa, 8)                                            // 184-191
          .text(hoje)                                                       // 192-199
          .zeros(8)                                                         // 200-207
          .blanks(33)                                                       // 208-240
          .str();
  return arquivo + kQuebraLinha + lote;
}

// The document kind becomes its CNAB 240 code in the title itself ("DM" is "02" from then on,
// also on a boleto printed afterwards; segments are only written under c240, where
// DefineEspecieDoc gives that code). A missing interest code is settled on the title too.
void TBancoBrasil::prepararTitulo240(TTitulo &t) {
  const int codigo = DefineEspecieDoc(t).toInt();
  if (codigo >= 1 && codigo <= 22)
    t.EspecieDoc = zeroFill(codigo, 2);
  if (t.CodigoMora().isEmpty())
    t.setCodigoMora(t.ValorMoraJuros > 0 ? QStringLiteral("1") : QStringLiteral("3"));
}

QString TBancoBrasil::campoNossoNumero240(TTitulo &t) {
  const bool semNumero = umaDe(t.Carteira().trimmed(), {"11", "31", "51", "12", "15", "17"}) &&
                         Cedente().ResponEmissao != TResponEmissao::tbCliEmite &&
                         soZeros(t.NossoNumero());
  if (semNumero)
    return zeros(20);
  const NossoNumeroComposto nn = compor(t);
  return nn.ComDigito ? nn.Numero + CalcularDigitoVerificador(t) : nn.Numero;
}

// Segments are numbered on from those already in the batch, so that a title with a segment S
// does not make the next title repeat its numbers.
QString TBancoBrasil::GerarRegistroTransacao240(TTitulo &t) {
  prepararTitulo240(t);
  const int primeiro = QtdRegsLote;
  QStringList segmentos{segmentoP(t, primeiro + 1), segmentoQ(t, primeiro + 2),
                        segmentoR(t, primeiro + 3)};
  if (t.CarteiraEnvio == TCarteiraEnvio::tceBancoEmail)
    segmentos.append(segmentoS(t, primeiro + 4));
  QtdRegsLote += static_cast<int>(segmentos.size());
  return segmentos.join(kQuebraLinha);
}

CnabRecord TBancoBrasil::inicioSegmento(int numero, QChar segmento, TTitulo &t) {
  CnabRecord registro;
  registro
      .text(QStringLiteral("0010001"))                                  // 1-7
      .text(QStringLiteral("3"))                                        // 8
      .num(numero, 5)                                                   // 9-13
      .text(QString(segmento))                                          // 14
      .blanks(1)                                                        // 15
      .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2); // 16-17
  return registro;
}

QString TBancoBrasil::segmentoP(TTitulo &t, int numero) {
  const TCedente &c = Cedente();
  const QString carac =
      t.CaracTitulo == TCaracTitulo::tcDiretaEspecial ? QStringLiteral("7") : CodigoCaracTitulo(t);
  const QString desconto = codigoDesconto(t);
  const bool comDataDesconto = desconto == QLatin1String("1") || desconto == QLatin1String("2");
  const Protesto240 protesto = protesto240(t);
  const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const QString baixa = umaDe(movimento, {"01", "39"}) ? zeroFill(diasLimite(t), 3) : blanks(3);
  return inicioSegmento(numero, QLatin1Char('P'), t)
      .num(c.Agencia(), 5)                                                        // 18-22
      .text(DigitoAgenciaRemessa())                                               // 23
      .num(c.Conta(), 12)                                                         // 24-35
      .text(DigitoContaRemessa())                                                 // 36
      .blanks(1)                                                                  // 37
      .alpha(campoNossoNumero240(t), 20)                                          // 38-57
      .alpha(codigoCarteira240(carac, t.Carteira().trimmed()), 1)                 // 58
      .text(QStringLiteral("1"))                                                  // 59
      .alpha(CodigoTipoDocumento(), 1)                                            // 60
      .alpha(emissao240(c.ResponEmissao, t.CarteiraEnvio), 2)                     // 61-62
      .alpha(t.NumeroDocumento, 15)                                               // 63-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                              // 78-85
      .num(t.ValorDocumento().cents(), 15)                                        // 86-100
      .text(QStringLiteral("00000 "))                                             // 101-106
      .alpha(t.EspecieDoc, 2)                                                     // 107-108
      .text(CodigoAceiteAN(t))                                                    // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)                             // 110-117
      .alpha(t.CodigoMora(), 1)                                                   // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                               // 119-126
      .num(t.ValorMoraJuros > 0 ? scaledRounded(t.ValorMoraJuros) : 0, 15)        // 127-141
      .alpha(desconto, 1)                                                         // 142
      .alpha(comDataDesconto ? dateText(t.DataDesconto, kDdmmyyyy) : zeros(8), 8) // 143-150
      .num(centavosPositivos(t.ValorDesconto), 15)                                // 151-165
      .num(t.ValorIOF.cents(), 15)                                                // 166-180
      .num(t.ValorAbatimento.cents(), 15)                                         // 181-195
      .alpha(t.SeuNumero, 25)                                                     // 196-220
      .alpha(protesto.codigo, 1)                                                  // 221
      .num(protesto.dias, 2)                                                      // 222-223
      .text(QStringLiteral("0"))                                                  // 224
      .text(baixa)                                                                // 225-227
      .text(QStringLiteral("09"))                                                 // 228-229
      .zeros(10)                                                                  // 230-239
      .blanks(1)                                                                  // 240
      .str();
}

QString TBancoBrasil::segmentoQ(TTitulo &t, int numero) {
  const TSacado &s = t.Sacado;
  const TSacadoAvalista &a = s.SacadoAvalista;
  const QString documentoAvalista = digitsOnly(a.CNPJCPF);
  const QString tipoAvalista = a.Pessoa == TPessoa::pJuridica ? QStringLiteral("2")
                               : documentoAvalista.isEmpty()  ? QStringLiteral("0")
                                                              : QStringLiteral("1");
  const QString endereco =
      QStringList{s.Logradouro, s.Numero, s.Complemento}.join(QLatin1Char(' '));
  return inicioSegmento(numero, QLatin1Char('Q'), t)
      .text(s.Pessoa == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                   // 19-33
      .alpha(s.NomeSacado, 40)                                                          // 34-73
      .alpha(endereco, 40)                                                              // 74-113
      .alpha(s.Bairro, 15)                                                              // 114-128
      .num(digitsOnly(s.CEP), 8)                                                        // 129-136
      .alpha(s.Cidade, 15)                                                              // 137-151
      .alpha(s.UF, 2)                                                                   // 152-153
      .text(tipoAvalista)                                                               // 154
      .num(documentoAvalista, 15)                                                       // 155-169
      .alpha(a.NomeAvalista, 40)                                                        // 170-209
      .text(QStringLiteral("000"))                                                      // 210-212
      .blanks(28)                                                                       // 213-240
      .str();
}

// A fine without a date of its own is sent without one (zeros), not as day 0 of the calendar.
QString TBancoBrasil::segmentoR(TTitulo &t, int numero) {
  const QString desconto = codigoDesconto(t);
  const bool multa = t.PercentualMulta > 0;
  const QString codigoMulta = !multa             ? QStringLiteral("0")
                              : t.MultaValorFixo ? QStringLiteral("1")
                                                 : QStringLiteral("2");
  return inicioSegmento(numero, QLatin1Char('R'), t)
      .alpha(desconto, 1)                                                             // 18
      .text(dataDescontoSeguinte(t.DataDesconto, t.DataDesconto2, t.ValorDesconto2))  // 19-26
      .num(centavosPositivos(t.ValorDesconto2), 15)                                   // 27-41
      .alpha(desconto, 1)                                                             // 42
      .text(dataDescontoSeguinte(t.DataDesconto2, t.DataDesconto3, t.ValorDesconto3)) // 43-50
      .num(centavosPositivos(t.ValorDesconto3), 15)                                   // 51-65
      .text(codigoMulta)                                                              // 66
      .alpha(multa ? dateOrZeros(t.DataMulta, kDdmmyyyy) : zeros(8), 8)               // 67-74
      .num(multaEmCentesimos(t), 15)                                                  // 75-89
      .blanks(10)                                                                     // 90-99
      .alpha(t.Mensagem.value(0), 40)                                                 // 100-139
      .blanks(60)                                                                     // 140-199
      .zeros(32)                                                                      // 200-231
      .blanks(9)                                                                      // 232-240
      .str();
}

QString TBancoBrasil::segmentoS(TTitulo &t, int numero) {
  return inicioSegmento(numero, QLatin1Char('S'), t)
      .text(QStringLiteral("800")) // 18-20
      .alpha(t.Sacado.Email, 140)  // 21-160
      .text(QStringLiteral("00"))  // 161-162
      .blanks(78)                  // 163-240
      .str();
}

// Counts the segments the details wrote (three per title, four with an e-mail segment).
QString TBancoBrasil::GerarRegistroTrailler240(QStringList &) {
  const int detalhes = QtdRegsLote;
  const QString lote = CnabRecord()
                           .text(QStringLiteral("0010001"))
                           .text(QStringLiteral("5"))
                           .blanks(9)
                           .num(detalhes + 2, 6)
                           .zeros(92)
                           .blanks(125)
                           .str();
  const QString arquivo = CnabRecord()
                              .text(QStringLiteral("0019999"))
                              .text(QStringLiteral("9"))
                              .blanks(9)
                              .text(QStringLiteral("000001"))
                              .num(detalhes + 4, 6)
                              .blanks(211)
                              .str();
  QtdRegsLote = 0;
  QtdRegsCobranca = 0;
  VlrRegsCobranca = base::Currency();
  return lote + kQuebraLinha + arquivo;
}

// ---- CNAB 400 ----

void TBancoBrasil::GerarRegistroHeader400(int numeroRemessa, QStringList &remessa) {
  const TCedente &c = Cedente();
  const QString convenio = c.Convenio.trimmed();
  const bool curto = convenio.size() < 7;
  CnabRecord registro;
  registro
      .text(QStringLiteral("01REMESSA01"))                     // 1-11
      .alpha(QStringLiteral("COBRANCA"), 15)                   // 12-26
      .num(c.Agencia().right(4), 4)                            // 27-30
      .alpha(c.AgenciaDigito, 1)                               // 31
      .num(c.Conta().right(8), 8)                              // 32-39
      .alpha(c.ContaDigito, 1)                                 // 40
      .text(curto ? zeroFill(convenio, 6) : zeros(6))          // 41-46
      .alpha(c.NomeCedente, 30)                                // 47-76
      .text(QStringLiteral("001"))                             // 77-79
      .alpha(QStringLiteral("BANCO DO BRASIL"), 15)            // 80-94
      .text(dateText(platform::processClock().Now(), kDdmmyy)) // 95-100
      .num(numeroRemessa, 7);                                  // 101-107
  if (curto)
    registro.blanks(287); // 108-394
  else
    registro.blanks(22).num(convenio, 7).blanks(258); // 108-129, 130-136, 137-394
  remessa.append(registro.text(QStringLiteral("000001")).upper());
}

// Instructions of a title without codes of its own follow its protest date: 3 to 5 days are
// an instruction of their own, longer calendar counts go with "06" and the days.
TBancoBrasil::Instrucoes400 TBancoBrasil::instrucoes400(TTitulo &t) {
  const QString i1 = codigoInstrucao(t.Instrucao1);
  const QString i2 = codigoInstrucao(t.Instrucao2);
  if (!i1.isEmpty() && i1 == i2)
    throw Exception(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));
  const int corridos = t.DataProtesto() > 0 ? daysBetween(t.Vencimento(), t.DataProtesto()) : 0;
  const QString diasCorridos = corridos > 0 ? zeroFill(corridos, 2) : blanks(2);
  // Codes given by the caller are sent as they are, with the protest days when there is a date.
  if (!i1.isEmpty() || !i2.isEmpty())
    return {zeroFill(i1, 2) + zeroFill(i2, 2), diasCorridos};
  if (corridos <= 0)
    return {QStringLiteral("0000"), blanks(2)};
  const bool uteis = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis;
  const int n = uteis ? businessDaysBetween(t.Vencimento(), t.DataProtesto()) : corridos;
  if (n >= 3 && n <= 5)
    return {zeroFill(n, 2) + QStringLiteral("00"), blanks(2)};
  if (!uteis && n >= 6)
    return {QStringLiteral("0006"), diasCorridos};
  return {QStringLiteral("0600"), diasCorridos};
}

// Wallets 11, 31 and 51, and 12, 15 and 17 numbered by the bank, are sent without a number.
QString TBancoBrasil::nossoNumero400(TTitulo &t, bool tipo7) {
  const QString w = t.Carteira().trimmed();
  const bool semNumero =
      umaDe(w, {"11", "31", "51"}) ||
      (umaDe(w, {"12", "15", "17"}) && Cedente().ResponEmissao != TResponEmissao::tbCliEmite);
  if (semNumero)
    return tipo7 ? zeros(17) : zeros(11) + blanks(1);
  const NossoNumeroComposto nn = compor(t);
  if (tipo7)
    return zeroFill(nn.Numero, 17);
  return padLeft(nn.Numero, 11) + padRight(CalcularDigitoVerificador(t), 1);
}

void TBancoBrasil::GerarRegistroTransacao400(TTitulo &t, QStringList &remessa) {
  const TCedente &c = Cedente();
  const QString convenio = c.Convenio.trimmed();
  const bool tipo7 = convenio.size() > 6;
  const Instrucoes400 instrucoes = instrucoes400(t);
  const QString nossoNumero = nossoNumero400(t, tipo7);
  const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const TSacado &s = t.Sacado;
  const bool comAvalista = !digitsOnly(s.SacadoAvalista.CNPJCPF).isEmpty();
  const QString diasProtesto =
      t.DiasDeNegativacao() > 0 ? zeroFill(t.DiasDeNegativacao(), 2) : instrucoes.Dias;
  const int sequencia = static_cast<int>(remessa.size()) + 1;
  remessa.append(CnabRecord()
                     .text(tipo7 ? QStringLiteral("7") : QStringLiteral("1")) // 1
                     .text(c.TipoInscricao == TPessoa::pFisica ? QStringLiteral("01")
                                                               : QStringLiteral("02")) // 2-3
                     .num(digitsOnly(c.CNPJCPF()), 14)                                 // 4-17
                     .num(c.Agencia(), 4)                                              // 18-21
                     .alpha(c.AgenciaDigito, 1)                                        // 22
                     .num(c.Conta().right(8), 8)                                       // 23-30
                     .alpha(c.ContaDigito, 1)                                          // 31
                     .text(padLeft(convenio, tipo7 ? 7 : 6))              // 32-38 | 32-37
                     .alpha(t.SeuNumero, 25)                              // 39-63 | 38-62
                     .text(nossoNumero)                                   // 64-80 | 63-74
                     .text(QStringLiteral("0000"))                        // 81-84 | 75-78
                     .blanks(3)                                           // 85-87 | 79-81
                     .text(comAvalista ? QStringLiteral("A") : blanks(1)) // 88 | 82
                     .blanks(3)                                           // 89-91 | 83-85
                     .num(c.Modalidade.trimmed(), 3)                      // 92-94 | 86-88
                     .zeros(tipo7 ? 7 : 13)                               // 95-101 | 89-101
                     .text(modalidadeCobranca400(t))                      // 102-106
                     .alpha(t.Carteira(), 2)                              // 107-108
                     .alpha(movimento, 2)                                 // 109-110
                     .alpha(t.NumeroDocumento, 10)                        // 111-120
                     .alpha(dateText(t.Vencimento(), kDdmmyy), 6)         // 121-126
                     .num(t.ValorDocumento().cents(), 13)                 // 127-139
                     .text(QStringLiteral("0010000 "))                    // 140-147
                     .text(especies400().value(t.EspecieDoc.trimmed().toUpper(),
                                               QStringLiteral("00"))) // 148-149
                     .text(CodigoAceiteAN(t))                         // 150
                     .alpha(dateText(t.DataDocumento, kDdmmyy), 6)    // 151-156
                     .alpha(instrucoes.Codigos, 4)                    // 157-160
                     .num(scaledRounded(t.ValorMoraJuros), 13)        // 161-173
                     .text(dataDesconto400(t))                        // 174-179
                     .num(t.ValorDesconto.cents(), 13)                // 180-192
                     .num(t.ValorIOF.cents(), 13)                     // 193-205
                     .num(t.ValorAbatimento.cents(), 13)              // 206-218
                     .text(tipoPessoa400(s.Pessoa))                   // 219-220
                     .num(digitsOnly(s.CNPJCPF), 14)                  // 221-234
                     .alpha(s.NomeSacado, 37)                         // 235-271
                     .blanks(3)                                       // 272-274
                     .alpha(enderecoSacado400(s), 40)                 // 275-314
                     .alpha(s.Bairro.trimmed(), 12)                   // 315-326
                     .text(padLeft(digitsOnly(s.CEP), 8))             // 327-334
                     .alpha(s.Cidade.trimmed(), 15)                   // 335-349
                     .alpha(s.UF, 2)                                  // 350-351
                     .alpha(observacao400(t), 40)                     // 352-391
                     .alpha(diasProtesto, 2)                          // 392-393
                     .blanks(1)                                       // 394
                     .num(sequencia, 6)                               // 395-400
                     .upper());
  // The fine record is an entry of its own, so that every later record number counts it.
  if (movimento == QLatin1String("01"))
    remessa.append(registroMulta400(t, sequencia + 1));
}

// Type 5: fine and receiving limit of a title being registered.
QString TBancoBrasil::registroMulta400(TTitulo &t, int numeroRegistro) {
  const bool multa = t.PercentualMulta > 0;
  const QString codigo = !multa             ? QStringLiteral("9")
                         : t.MultaValorFixo ? QStringLiteral("1")
                                            : QStringLiteral("2");
  const int limite = diasLimite(t);
  return CnabRecord()
      .text(QStringLiteral("599"))                                // 1-3
      .text(codigo)                                               // 4
      .text(multa ? dateOrZeros(t.DataMulta, kDdmmyy) : zeros(6)) // 5-10
      .num(multaEmCentesimos(t), 12)                              // 11-22
      .text(limite > 0 ? zeroFill(limite, 3) : blanks(3))         // 23-25
      .blanks(369)                                                // 26-394
      .num(numeroRegistro, 6)                                     // 395-400
      .upper();
}

} // namespace tarvio::boleto
