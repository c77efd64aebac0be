// Santander's CNAB 400 file: header, type-1 detail followed by its message record (and a PIX
// record for a beneficiary with a key), and a trailer that totals the file.
#include "boleto/engine/banks/Santander.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QHash>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Appends the fixed-width records of a Santander CNAB 400 remittance to a shared list. The header
// starts the running total in FvTotalTitulos, each title adds its face value and appends two or
// three records, and the trailer writes the total. Record numbers are taken from the length of the
// list, so the list must be empty when the header is appended, and the order of calls has to be
// header, titles, trailer. Building a title can also change its instruction fields.
const QString kDdmmyy = QStringLiteral("ddmmyy");

// Wallets of old and new numbering by their one-character CNAB 400 code.
const QHash<QString, QString> &codigosCarteira() {
  // Built once, on the first call, and shared afterwards. A wallet missing here is not an error:
  // codigoCarteira then uses its first character.
  static const QHash<QString, QString> table = {{"101", "5"}, {"005", "5"}, {"201", "6"},
                                                {"006", "6"}, {"102", "4"}, {"004", "4"}};
  return table;
}

// A title without payment-range options is paid at its face value only ("03").
QString codigoTipoPagamento(TTipoPagamento tipo) {
  static const QHash<TTipoPagamento, QString> table = {
      {TTipoPagamento::tpAceita_Qualquer_Valor, "01"},
      {TTipoPagamento::tpAceita_Valores_entre_Minimo_Maximo, "02"},
      {TTipoPagamento::tpNao_Aceita_Valor_Divergente, "03"}};
  // The fallback covers enum values that are not in the table, so the result is always two
  // characters, as columns 2-3 of the PIX record need.
  return table.value(tipo, QStringLiteral("03"));
}

} // namespace

// Days from the due date to the protest; the protest instruction "06" goes into the first free
// instruction of the title unless one already holds it.
QString TBancoSantander::protesto400(TTitulo &t) {
  // A protest date that is missing, or on or before the due date, means no protest: the days are
  // "00" and the instructions stay untouched.
  if (t.DataProtesto() <= 0 || t.DataProtesto() <= t.Vencimento())
    return QStringLiteral("00");
  const QString protestar = QStringLiteral("06");
  // The title itself is changed here. Checking both fields first makes a repeated call harmless,
  // because "06" is then found and not placed a second time.
  if (t.Instrucao1.trimmed() != protestar && t.Instrucao2.trimmed() != protestar) {
    if (t.Instrucao1.trimmed().isEmpty())
      t.Instrucao1 = protestar;
    else
      t.Instrucao2 = protestar;
  }
  // The date is known to be after the due date at this point, so the result is at least one day:
  // due on 10 May with protest on 15 May gives "05".
  return zeroFill(daysBetween(t.Vencimento(), t.DataProtesto()), 2);
}

// Wallet "101" becomes "5", and then "1" when the bank issues the boleto; "102" becomes "4"
// whoever issues it. The detail record uses the result both as the wallet field and to decide on
// the collecting agency.
QString TBancoSantander::codigoCarteira(const TTitulo &t) const {
  // The default is the first character of the wallet, so an unlisted "5..." also reaches the rule
  // for "5" below.
  const QString codigo = codigosCarteira().value(t.Carteira(), t.Carteira().left(1));
  if (codigo == QLatin1String("5") && Cedente().ResponEmissao == TResponEmissao::tbBancoEmite)
    return QStringLiteral("1");
  return codigo;
}

// The remittance number is accepted for the interface but not written: this header has no field
// for it.
void TBancoSantander::GerarRegistroHeader400(int, RegistrosRemessa &remessa) {
  // Cleared here and not in the trailer, so a file that was abandoned halfway does not add its
  // titles to the next one.
  FvTotalTitulos = base::Currency();
  // The sequence number is the constant 000001, while later records count from the list. The two
  // agree only if this is the first record in it.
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

// Appends the detail, then the messages, then the PIX record if there is one. With only the header
// in the list, these get the numbers 2, 3 and 4, and the next title starts at 5.
void TBancoSantander::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const QString carteira = codigoCarteira(t);
  // Only code "5" carries the beneficiary's agency. A wallet that codigoCarteira turned from "5"
  // into "1" gets zeros like the others.
  const QString agenciaCobradora =
      carteira == QLatin1String("5") ? blocoAgencia(c) : QStringLiteral("00000");
  // Has to run before the record is built: columns 157-160 read both instructions, and a protest
  // code set by this call would otherwise be missing from them. The days themselves are written
  // much later, in 392-393.
  const QString diasProtesto = CodigoInstrucoesRemessa(t); // may set Instrucao1 or Instrucao2
  const bool multa = t.PercentualMulta > 0;
  // Added for every title passed in, whatever its movement code, so the trailer total covers
  // write-offs and changes as well as registrations.
  FvTotalTitulos += t.ValorDocumento();
  // remessa.size() is read while the record is being built, before append() adds it, so size + 1
  // is this record's own number. Instructions are written with num(), while the wallet and
  // movement codes go through alpha().
  remessa.append(CnabRecord()
                     .text(QStringLiteral("1"))                                           // 1
                     .text(c.TipoInscricao == TPessoa::pJuridica ? QStringLiteral("02")   //
                                                                 : QStringLiteral("01"))  // 2-3
                     .num(digitsOnly(c.CNPJCPF()), 14)                                    // 4-17
                     .text(padRight(c.CodigoTransmissao.trimmed(), 20, QLatin1Char('0'))) // 18-37
                     .alpha(t.SeuNumero, 25)                                              // 38-62
                     .num(DocumentoDigitoNossoNumero(t), 7)                               // 63-69
                     .alpha(CalcularDigitoVerificador(t), 1)                              // 70
                     .text(ddmmyyDesde2000(t.DataAbatimento))                             // 71-76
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
                     .text(ddmmyyDesde2000(t.DataDesconto))                               // 174-179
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
  // The size is read again because the detail is now in the list; reusing its number would give
  // two records the same sequence.
  remessa.append(registroMensagens400(t, static_cast<int>(remessa.size()) + 1));
  // Depends on the beneficiary's key alone, so within one file the titles have either two records
  // each or three each, as long as the configuration does not change.
  if (c.PIX.TipoChavePIX != TTipoChavePIX::tchNenhuma)
    remessa.append(registroPix400(t, static_cast<int>(remessa.size()) + 1));
}

// Type 2, after every title: three message fields, here the first three lines of Mensagem.
QString TBancoSantander::registroMensagens400(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  // Each message has 50 columns here, against 40 in the CNAB 240 segments. Lines after the third
  // are not written, and a missing line leaves a blank field because value() returns an empty
  // string.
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
  // Kept in cents and written twice, each time followed by five zeros: 150.00 gives
  // "0000000015000" and then "00000", in 7-24 and again in 25-42.
  const int64_t valor = t.ValorDocumento().cents();
  // The caller appends this record only for a beneficiary with a key, so the key type is expected
  // to be other than tchNenhuma.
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

// Must be the last record appended, since both its count and its total describe everything before
// it.
void TBancoSantander::GerarRegistroTrailler400(RegistrosRemessa &remessa) {
  // The trailer counts itself, which makes its record count and its sequence number the same
  // value. A header and one title with a PIX record are 4 records, so both fields hold 000005.
  const int64_t registros = remessa.size() + 1;
  remessa.append(CnabRecord()
                     .text(QStringLiteral("9"))       // 1
                     .num(registros, 6)               // 2-7
                     .num(FvTotalTitulos.cents(), 13) // 8-20
                     .zeros(374)                      // 21-394
                     .num(registros, 6)               // 395-400
                     .upper());
}

} // namespace tarvio::boleto
