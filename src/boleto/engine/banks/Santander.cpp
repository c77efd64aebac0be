#include "boleto/engine/banks/Santander.h"

#include "base/DateTime.h"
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

// Document kinds by CNAB 400 code; any other kind is written as it is.
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {{"DM", "01"},  {"NP", "02"}, {"NS", "03"},
                                                {"RC", "05"},  {"DS", "06"}, {"LC", "07"},
                                                {"BDP", "08"}, {"BCC", "19"}};
  return table;
}

// Document kinds by CNAB 240 code; the bank accepts no others.
const QHash<QString, QString> &especies240() {
  static const QHash<QString, QString> table = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"},
                                                {"NR", "13"}, {"RC", "17"}, {"AP", "20"},
                                                {"CH", "97"}, {"ND", "98"}};
  return table;
}

// Wallets of old and new numbering by their one-character CNAB 400 code.
const QHash<QString, QString> &codigosCarteira() {
  static const QHash<QString, QString> table = {{"101", "5"}, {"005", "5"}, {"201", "6"},
                                                {"006", "6"}, {"102", "4"}, {"004", "4"}};
  return table;
}

// The old one-digit wallets print under their current numbers.
const QHash<int, QString> &carteirasAtuais() {
  static const QHash<int, QString> table = {{4, "102"}, {5, "101"}, {6, "201"}};
  return table;
}

QString codigoChavePix(TTipoChavePIX tipo) {
  static const QHash<TTipoChavePIX, QString> table = {{TTipoChavePIX::tchEmail, "4"},
                                                      {TTipoChavePIX::tchCPF, "1"},
                                                      {TTipoChavePIX::tchCNPJ, "2"},
                                                      {TTipoChavePIX::tchCelular, "3"},
                                                      {TTipoChavePIX::tchAleatoria, "5"}};
  return table.value(tipo);
}

// A title without payment-range options is paid at its face value only ("03").
QString codigoTipoPagamento(TTipoPagamento tipo) {
  static const QHash<TTipoPagamento, QString> table = {
      {TTipoPagamento::tpAceita_Qualquer_Valor, "01"},
      {TTipoPagamento::tpAceita_Valores_entre_Minimo_Maximo, "02"},
      {TTipoPagamento::tpNao_Aceita_Valor_Divergente, "03"}};
  return table.value(tipo, QStringLiteral("03"));
}

QString codigoCaracTitulo240(TCaracTitulo carac) {
  switch (carac) {
  case TCaracTitulo::tcCaucionada:
    return QStringLiteral("3");
  case TCaracTitulo::tcDescontada:
    return QStringLiteral("4");
  case TCaracTitulo::tcCaucionadaRapComReg:
    return QStringLiteral("6");
  case TCaracTitulo::tcVinculada:
  case TCaracTitulo::tcDireta:
  case TCaracTitulo::tcSimplesRapComReg:
    return QStringLiteral("5");
  default:
    return QStringLiteral("1");
  }
}

QString dataDesde2000(base::TDateTime data, const QString &formato) {
  return data >= base::EncodeDate(2000, 1, 1) ? dateText(data, formato) : zeros(6);
}

QString hoje(const QString &formato) { return dateText(platform::processClock().Now(), formato); }

// Interest cut (not rounded) to `casas` decimals is positive from one unit of the last place on.
bool jurosPositivo(double valor, int casas) {
  double unidade = 1;
  for (int i = 0; i < casas; ++i)
    unidade *= 10;
  return valor >= 1 / unidade;
}

// Digits of agency and its digit (5), and the last nine of the account with its digit (10).
QString blocoAgencia(const TCedente &c) {
  return zeroFill(digitsOnly(c.Agencia()) + c.AgenciaDigito, 5);
}

QString blocoConta(const TCedente &c) {
  return zeroFill(digitsOnly(c.Conta()).right(9), 9) + digitsOnly(c.ContaDigito);
}

} // namespace

TBancoSantander::TBancoSantander(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobSantander) {
  DensidadeGravacao = QStringLiteral("0");
  ModuloMultiplicadorFinal = 9;
  CodigosMoraAceitos = QStringLiteral("123456");
}

QString TBancoSantander::DocumentoDigitoNossoNumero(TTitulo &t) {
  if (Motor().LayoutRemessa == TLayoutRemessa::c240)
    return t.NossoNumero();
  return zeroFill(t.NossoNumero().right(7), 7);
}

// Wallets "4", "5" and "6" (as given or zero-filled) become 102, 101 and 201 in the title; then
// the 12-digit number, a blank and its digit (number alone under web-service version "V1").
QString TBancoSantander::MontarCampoNossoNumero(TTitulo &t) {
  bool ok = false;
  const int carteira = t.Carteira().trimmed().toInt(&ok);
  if (ok && carteirasAtuais().contains(carteira))
    t.setCarteira(carteirasAtuais().value(carteira));
  const QString numero = zeroFill(t.NossoNumero(), 12);
  if (Motor().Configuracoes.WebService.VersaoDF == QLatin1String("V1"))
    return numero;
  return numero + QLatin1Char(' ') + CalcularDigitoVerificador(t);
}

QString TBancoSantander::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const TCedente &c = Cedente();
  return QStringLiteral("9") + zeroFill(c.CodigoCedente.trimmed(), 7) +
         zeroFill(digitsOnly(MontarCampoNossoNumero(t)), 13) + QStringLiteral("0") +
         zeroFill(c.Modalidade.trimmed(), 3);
}

QString TBancoSantander::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// CNAB 240 takes only its listed kinds (or their codes); CNAB 400 writes an unknown kind as is.
QString TBancoSantander::DefineEspecieDoc(TTitulo &t) {
  const QString especie = t.EspecieDoc.trimmed().toUpper();
  if (Motor().LayoutRemessa == TLayoutRemessa::c400)
    return especies400().value(especie, padLeft(t.EspecieDoc.trimmed(), 2));
  if (const auto codigo = especies240().constFind(especie); codigo != especies240().cend())
    return *codigo;
  if (especies240().values().contains(especie))
    return especie;
  throw base::Exception(QStringLiteral("Espécie de documento informada incorretamente!"));
}

QString TBancoSantander::CodigoInstrucoesRemessa(TTitulo &t) {
  return Motor().LayoutRemessa == TLayoutRemessa::c240 ? protestoBaixa240(t) : protesto400(t);
}

// Days from the due date to the protest; the protest instruction "06" goes into the first free
// instruction of the title unless one already holds it.
QString TBancoSantander::protesto400(TTitulo &t) {
  if (t.DataProtesto() <= 0 || t.DataProtesto() <= t.Vencimento())
    return QStringLiteral("00");
  const QString protestar = QStringLiteral("06");
  if (t.Instrucao1.trimmed() != protestar && t.Instrucao2.trimmed() != protestar) {
    if (t.Instrucao1.trimmed().isEmpty())
      t.Instrucao1 = protestar;
    else
      t.Instrucao2 = protestar;
  }
  return zeroFill(daysBetween(t.Vencimento(), t.DataProtesto()), 2);
}

// Protest code (Instrucao1, or the kind of days), protest days and write-off code (Instrucao2).
QString TBancoSantander::protestoBaixa240(TTitulo &t) {
  QString protesto = t.Instrucao1.trimmed();
  QString dias = QStringLiteral("00");
  if (t.DataProtesto() != 0 && t.DiasDeProtesto() > 0) {
    static const QStringList codigosProprios = {"0", "1", "2", "3", "9"};
    if (!codigosProprios.contains(protesto))
      protesto = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                    : QStringLiteral("1");
    dias = zeroFill(t.DiasDeProtesto(), 2);
  } else {
    protesto = QStringLiteral("0");
  }
  QString baixa = t.Instrucao2.trimmed();
  if (baixa.isEmpty())
    baixa = QStringLiteral("2");
  else if (baixa != QLatin1String("1") && baixa != QLatin1String("2") &&
           baixa != QLatin1String("3"))
    throw base::Exception(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
  return protesto + dias + baixa;
}

QString TBancoSantander::codigoCarteira(const TTitulo &t) const {
  const QString codigo = codigosCarteira().value(t.Carteira(), t.Carteira().left(1));
  if (codigo == QLatin1String("5") && Cedente().ResponEmissao == TResponEmissao::tbBancoEmite)
    return QStringLiteral("1");
  return codigo;
}

void TBancoSantander::GerarRegistroHeader400(int, QStringList &remessa) {
  FvTotalTitulos = base::Currency();
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))    // 1-11
                     .alpha(QStringLiteral("COBRANCA"), 15)  // 12-26
                     .num(Cedente().CodigoTransmissao, 20)   // 27-46
                     .alpha(Cedente().NomeCedente, 30)       // 47-76
                     .num(Numero, 3)                         // 77-79
                     .alpha(QStringLiteral("SANTANDER"), 15) // 80-94
                     .text(hoje(kDdmmyy))                    // 95-100
                     .zeros(16)                              // 101-116
                     .blanks(275)                            // 117-391
                     .text(QStringLiteral("000"))            // 392-394
                     .text(QStringLiteral("000001"))         // 395-400
                     .upper());
}

void TBancoSantander::GerarRegistroTransacao400(TTitulo &t, QStringList &remessa) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const QString carteira = codigoCarteira(t);
  const QString agenciaCobradora =
      carteira == QLatin1String("5") ? blocoAgencia(c) : QStringLiteral("00000");
  const QString diasProtesto = CodigoInstrucoesRemessa(t); // may set Instrucao1 or Instrucao2
  const bool multa = t.PercentualMulta > 0;
  FvTotalTitulos += t.ValorDocumento();
  remessa.append(CnabRecord()
                     .text(QStringLiteral("1"))                                           // 1
                     .text(c.TipoInscricao == TPessoa::pJuridica ? QStringLiteral("02")   //
                                                                 : QStringLiteral("01"))  // 2-3
                     .num(digitsOnly(c.CNPJCPF()), 14)                                    // 4-17
                     .text(padRight(c.CodigoTransmissao.trimmed(), 20, QLatin1Char('0'))) // 18-37
                     .alpha(t.SeuNumero, 25)                                              // 38-62
                     .num(t.NossoNumero().right(7), 7)                                    // 63-69
                     .alpha(CalcularDigitoVerificador(t), 1)                              // 70
                     .text(dataDesde2000(t.DataAbatimento, kDdmmyy))                      // 71-76
                     .blanks(1)                                                           // 77
                     .text(multa ? QStringLiteral("4") : QStringLiteral("0"))             // 78
                     .num(scaledRounded(t.PercentualMulta), 4)                            // 79-82
                     .text(QStringLiteral("00"))                                          // 83-84
                     .zeros(13)                                                           // 85-97
                     .blanks(4)                                                           // 98-101
                     .text(dateOrZeros(t.DataMulta, kDdmmyy))                             // 102-107
                     .alpha(carteira, 1)                                                  // 108
                     .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2)     // 109-110
                     .alpha(t.NumeroDocumento, 10)                                        // 111-120
                     .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                         // 121-126
                     .num(t.ValorDocumento().cents(), 13)                                 // 127-139
                     .text(QStringLiteral("033"))                                         // 140-142
                     .text(agenciaCobradora)                                              // 143-147
                     .alpha(DefineEspecieDoc(t), 2)                                       // 148-149
                     .text(QStringLiteral("N"))                                           // 150
                     .alpha(dateText(t.DataDocumento, kDdmmyy), 6)                        // 151-156
                     .num(t.Instrucao1.trimmed(), 2)                                      // 157-158
                     .num(t.Instrucao2.trimmed(), 2)                                      // 159-160
                     .num(scaledRounded(t.ValorMoraJuros), 13)                            // 161-173
                     .text(dataDesde2000(t.DataDesconto, kDdmmyy))                        // 174-179
                     .num(t.ValorDesconto.cents(), 13)                                    // 180-192
                     .num(t.ValorIOF.cents(), 13)                                         // 193-205
                     .num(t.ValorAbatimento.cents(), 13)                                  // 206-218
                     .alpha(CodigoTipoPessoaSacado(t), 2)                                 // 219-220
                     .num(digitsOnly(s.CNPJCPF), 14)                                      // 221-234
                     .alpha(s.NomeSacado, 40)                                             // 235-274
                     .alpha(s.Logradouro + QLatin1Char(' ') + s.Numero, 40)               // 275-314
                     .alpha(s.Bairro, 12)                                                 // 315-326
                     .alpha(digitsOnly(s.CEP), 8)                                         // 327-334
                     .alpha(s.Cidade, 15)                                                 // 335-349
                     .alpha(s.UF, 2)                                                      // 350-351
                     .blanks(30)                                                          // 352-381
                     .text(QStringLiteral(" I"))                                          // 382-383
                     .alpha(c.Conta().right(1), 1)                                        // 384
                     .alpha(c.ContaDigito.left(1), 1)                                     // 385
                     .blanks(6)                                                           // 386-391
                     .alpha(diasProtesto, 2)                                              // 392-393
                     .blanks(1)                                                           // 394
                     .num(remessa.size() + 1, 6)                                          // 395-400
                     .upper());
  remessa.append(registroMensagens400(t, static_cast<int>(remessa.size()) + 1));
  if (c.PIX.TipoChavePIX != TTipoChavePIX::tchNenhuma)
    remessa.append(registroPix400(t, static_cast<int>(remessa.size()) + 1));
}

// Type 2, after every title: three message fields, here the first three lines of Mensagem.
QString TBancoSantander::registroMensagens400(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  return CnabRecord()
      .text(QStringLiteral("2"))      // 1
      .blanks(16)                     // 2-17
      .num(c.CodigoTransmissao, 20)   // 18-37
      .blanks(10)                     // 38-47
      .text(QStringLiteral("01"))     // 48-49
      .alpha(t.Mensagem.value(0), 50) // 50-99
      .text(QStringLiteral("02"))     // 100-101
      .alpha(t.Mensagem.value(1), 50) // 102-151
      .text(QStringLiteral("02"))     // 152-153, "02" again as the bank's layout has it
      .alpha(t.Mensagem.value(2), 50) // 154-203
      .blanks(179)                    // 204-382
      .text(QStringLiteral("I"))      // 383
      .num(c.Conta().right(1), 1)     // 384
      .num(c.ContaDigito.left(1), 1)  // 385
      .blanks(9)                      // 386-394
      .num(numeroRegistro, 6)         // 395-400
      .upper();
}

// Type 8: the PIX key and transaction of a beneficiary that has one.
QString TBancoSantander::registroPix400(TTitulo &t, int numeroRegistro) {
  const TCedentePIX &pix = Cedente().PIX;
  const int64_t valor = t.ValorDocumento().cents();
  return CnabRecord()
      .text(QStringLiteral("8"))                  // 1
      .text(codigoTipoPagamento(t.TipoPagamento)) // 2-3
      .num(t.QtdeParcelas, 2)                     // 4-5
      .text(QStringLiteral("2"))                  // 6
      .num(valor, 13)                             // 7-19
      .text(QStringLiteral("00000"))              // 20-24
      .num(valor, 13)                             // 25-37
      .text(QStringLiteral("00000"))              // 38-42
      .alpha(codigoChavePix(pix.TipoChavePIX), 1) // 43
      .alpha(pix.Chave, 77)                       // 44-120
      .alpha(t.QrCode.txId, 35)                   // 121-155
      .blanks(239)                                // 156-394
      .num(numeroRegistro, 6)                     // 395-400
      .upper();
}

void TBancoSantander::GerarRegistroTrailler400(QStringList &remessa) {
  const int64_t registros = remessa.size() + 1;
  remessa.append(CnabRecord()
                     .text(QStringLiteral("9"))       // 1
                     .num(registros, 6)               // 2-7
                     .num(FvTotalTitulos.cents(), 13) // 8-20
                     .zeros(374)                      // 21-394
                     .num(registros, 6)               // 395-400
                     .upper());
}

QString TBancoSantander::GerarRegistroHeader240(int numeroRemessa) {
  const TCedente &c = Cedente();
  const QString cnpj = digitsOnly(c.CNPJCPF());
  const QString transmissao = padLeft(c.CodigoTransmissao, 15);
  const QString arquivo = CnabRecord()
                              .num(Numero, 3)                     // 1-3
                              .text(QStringLiteral("0000"))       // 4-7
                              .text(QStringLiteral("0"))          // 8
                              .blanks(8)                          // 9-16
                              .text(CodigoTipoInscricaoCedente()) // 17
                              .num(cnpj, 15)                      // 18-32
                              .text(transmissao)                  // 33-47
                              .blanks(25)                         // 48-72
                              .alpha(c.NomeCedente, 30)           // 73-102
                              .alpha(Nome, 30)                    // 103-132
                              .blanks(10)                         // 133-142
                              .text(QStringLiteral("1"))          // 143
                              .text(hoje(kDdmmyyyy))              // 144-151
                              .blanks(6)                          // 152-157
                              .num(numeroRemessa, 6)              // 158-163
                              .num(LayoutVersaoArquivo, 3)        // 164-166
                              .blanks(74)                         // 167-240
                              .upper();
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
                           .text(transmissao)                  // 54-68
                           .blanks(5)                          // 69-73
                           .alpha(c.NomeCedente, 30)           // 74-103
                           .blanks(80)                         // 104-183
                           .num(numeroRemessa, 8)              // 184-191
                           .text(hoje(kDdmmyyyy))              // 192-199
                           .blanks(41)                         // 200-240
                           .upper();
  return arquivo + kQuebraLinha + lote;
}

// Registration: P, Q, R (with a fine), Y (with a PIX key) and S; any other movement: P alone.
// Segments are numbered on through the batch, so titles with and without R never share a number.
QString TBancoSantander::GerarRegistroTransacao240(TTitulo &t) {
  const int primeiro = QtdRegsLote + 1;
  QStringList segmentos{segmentoP(t, primeiro)};
  if (TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("01")) {
    const auto proximo = [&] { return primeiro + static_cast<int>(segmentos.size()); };
    segmentos.append(segmentoQ(t, proximo()));
    if (t.PercentualMulta > 0)
      segmentos.append(segmentoR(t, proximo()));
    if (Cedente().PIX.TipoChavePIX != TTipoChavePIX::tchNenhuma)
      segmentos.append(segmentoY(t, proximo()));
    segmentos.append(segmentoS(t, proximo()));
  }
  QtdRegsLote += static_cast<int>(segmentos.size());
  return segmentos.join(kQuebraLinha);
}

CnabRecord TBancoSantander::inicioSegmento(int numero, QChar segmento, TTitulo &t) {
  CnabRecord registro;
  registro
      .num(Numero, 3)                                                   // 1-3
      .text(QStringLiteral("0001"))                                     // 4-7
      .text(QStringLiteral("3"))                                        // 8
      .num(numero, 5)                                                   // 9-13
      .text(QString(segmento))                                          // 14
      .blanks(1)                                                        // 15
      .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2); // 16-17
  return registro;
}

QString TBancoSantander::segmentoP(TTitulo &t, int numero) {
  const TCedente &c = Cedente();
  const QString agencia = blocoAgencia(c);
  const QString conta = blocoConta(c);
  QString codigoJuros = CodigoMoraRemessa(t);
  if (!jurosPositivo(t.ValorMoraJuros, CasasDecimaisMoraJuros))
    codigoJuros = QStringLiteral("3");
  // Code "3" (no interest) goes with neither a date nor an amount.
  const bool semJuros = codigoJuros == QLatin1String("3");
  const QString juros = semJuros ? zeros(15)
                        : codigoJuros == QLatin1String("2")
                            ? ValorJurosRemessa(15, t)
                            : zeroFill(scaledRounded(t.ValorMoraJuros), 15);
  const QString dataJuros = semJuros ? zeros(8) : DataMoraJurosRemessa(t, kDdmmyyyy);
  const int diasBaixa = t.DataBaixa > 0 ? std::max(0, daysBetween(t.Vencimento(), t.DataBaixa)) : 0;
  return inicioSegmento(numero, QLatin1Char('P'), t)
      .num(agencia.left(4), 4)                                                    // 18-21
      .num(agencia.mid(4, 1), 1)                                                  // 22
      .num(conta.left(9), 9)                                                      // 23-31
      .num(conta.mid(9, 1), 1)                                                    // 32
      .num(conta.left(9), 9)                                                      // 33-41
      .num(conta.mid(9, 1), 1)                                                    // 42
      .blanks(2)                                                                  // 43-44
      .num(t.NossoNumero() + CalcularDigitoVerificador(t), 13)                    // 45-57
      .text(codigoCaracTitulo240(t.CaracTitulo))                                  // 58
      .text(c.TipoCarteira == TTipoCarteira::tctRegistrada ? QStringLiteral("1")  //
                                                           : QStringLiteral("2")) // 59
      .text(CodigoTipoDocumento())                                                // 60
      .blanks(2)                                                                  // 61-62
      .alpha(t.NumeroDocumento, 15)                                               // 63-77
      .text(dateText(t.Vencimento(), kDdmmyyyy))                                  // 78-85
      .num(t.ValorDocumento().cents(), 15)                                        // 86-100
      .text(QStringLiteral("0000"))                                               // 101-104
      .text(QStringLiteral("0"))                                                  // 105
      .blanks(1)                                                                  // 106
      .alpha(DefineEspecieDoc(t), 2)                                              // 107-108
      .text(CodigoAceiteAN(t))                                                    // 109
      .text(dateText(t.DataDocumento, kDdmmyyyy))                                 // 110-117
      .alpha(codigoJuros, 1)                                                      // 118
      .alpha(dataJuros, 8)                                                        // 119-126
      .num(juros, 15)                                                             // 127-141
      .alpha(CodigoDescontoRemessa(t), 1)                                         // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                                 // 143-150
      .num(t.ValorDesconto.cents(), 15)                                           // 151-165
      .num(t.ValorIOF.cents(), 15)                                                // 166-180
      .num(t.ValorAbatimento.cents(), 15)                                         // 181-195
      .alpha(t.SeuNumero, 25)                                                     // 196-220
      .alpha(CodigoInstrucoesRemessa(t), 4)                                       // 221-224
      .text(QStringLiteral("0"))                                                  // 225
      .num(diasBaixa, 2)                                                          // 226-227
      .text(QStringLiteral("00"))                                                 // 228-229
      .blanks(11)                                                                 // 230-240
      .upper();
}

QString TBancoSantander::segmentoQ(TTitulo &t, int numero) {
  const TSacado &s = t.Sacado;
  const TSacadoAvalista &a = s.SacadoAvalista;
  const QString cep = digitsOnly(s.CEP);
  return inicioSegmento(numero, QLatin1Char('Q'), t)
      .alpha(CodigoTipoPessoaSacado(t).mid(1, 1), 1)                                        // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                       // 19-33
      .alpha(s.NomeSacado.trimmed(), 40)                                                    // 34-73
      .alpha(s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento, //
             40)                             // 74-113
      .alpha(s.Bairro.trimmed(), 15)         // 114-128
      .num(cep.left(5), 5)                   // 129-133
      .num(cep.mid(5, 3), 3)                 // 134-136
      .alpha(s.Cidade.trimmed(), 15)         // 137-151
      .alpha(s.UF, 2)                        // 152-153
      .alpha(CodigoTipoPessoaAvalista(t), 1) // 154
      .num(digitsOnly(a.CNPJCPF), 15)        // 155-169
      .alpha(a.NomeAvalista, 40)             // 170-209
      .zeros(12)                             // 210-221
      .blanks(19)                            // 222-240
      .upper();
}

QString TBancoSantander::segmentoR(TTitulo &t, int numero) {
  const auto informado = [](TTipoDesconto tipo) {
    return tipo != TTipoDesconto::tdNaoConcederDesconto;
  };
  const auto data = [&](TTipoDesconto tipo, base::TDateTime d) {
    return informado(tipo) && d > 0 ? dateText(d, kDdmmyyyy) : zeros(8);
  };
  const auto valor = [&](TTipoDesconto tipo, base::Currency v) {
    return informado(tipo) && v > base::Currency() ? v.cents() : 0;
  };
  return inicioSegmento(numero, QLatin1Char('R'), t)
      .alpha(TipoDescontoToString(t.TipoDesconto2), 1)                    // 18
      .text(data(t.TipoDesconto2, t.DataDesconto2))                       // 19-26
      .num(valor(t.TipoDesconto2, t.ValorDesconto2), 15)                  // 27-41
      .alpha(TipoDescontoToString(t.TipoDesconto3), 1)                    // 42
      .text(data(t.TipoDesconto3, t.DataDesconto3))                       // 43-50
      .num(valor(t.TipoDesconto3, t.ValorDesconto3), 15)                  // 51-65
      .text(t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) // 66
      .text(dateOrZeros(t.DataMulta, kDdmmyyyy))                          // 67-74
      .num(scaledRounded(t.PercentualMulta), 15)                          // 75-89
      .blanks(10)                                                         // 90-99
      .alpha(t.Mensagem.value(0), 40)                                     // 100-139
      .alpha(t.Mensagem.value(1), 40)                                     // 140-179
      .blanks(61)                                                         // 180-240
      .upper();
}

QString TBancoSantander::segmentoY(TTitulo &t, int numero) {
  const TCedentePIX &pix = Cedente().PIX;
  return inicioSegmento(numero, QLatin1Char('Y'), t)
      .text(QStringLiteral("03"))                 // 18-19
      .blanks(61)                                 // 20-80
      .alpha(codigoChavePix(pix.TipoChavePIX), 1) // 81
      .alpha(pix.Chave, 77)                       // 82-158
      .alpha(t.QrCode.txId, 35)                   // 159-193
      .blanks(47)                                 // 194-240
      .upper();
}

// Messages 3 to 7, 40 characters each.
QString TBancoSantander::segmentoS(TTitulo &t, int numero) {
  CnabRecord registro = inicioSegmento(numero, QLatin1Char('S'), t);
  registro.text(QStringLiteral("2")); // 18
  for (int linha = 2; linha < 7; ++linha)
    registro.alpha(t.Mensagem.value(linha), 40); // 19-218
  return registro.blanks(22).upper();            // 219-240
}

QString TBancoSantander::GerarRegistroTrailler240(QStringList &) {
  const int registros = QtdRegsLote;
  const QString lote = CnabRecord()
                           .num(Numero, 3)               // 1-3
                           .text(QStringLiteral("0001")) // 4-7
                           .text(QStringLiteral("5"))    // 8
                           .blanks(9)                    // 9-17
                           .num(registros + 2, 6)        // 18-23
                           .blanks(217)                  // 24-240
                           .str();
  const QString arquivo = CnabRecord()
                              .num(Numero, 3)                 // 1-3
                              .text(QStringLiteral("9999"))   // 4-7
                              .text(QStringLiteral("9"))      // 8
                              .blanks(9)                      // 9-17
                              .text(QStringLiteral("000001")) // 18-23
                              .num(registros + 4, 6)          // 24-29
                              .blanks(211)                    // 30-240
                              .str();
  QtdRegsLote = 0;
  QtdRegsCobranca = 0;
  VlrRegsCobranca = base::Currency();
  return lote + kQuebraLinha + arquivo;
}

} // namespace tarvio::boleto
