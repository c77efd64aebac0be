// Banco do Brasil's CNAB 400 records: header, detail of type 1 (type 7 for a 7-digit agreement)
// with a type-5 record for fine and receiving limit; the trailer is FEBRABAN's.
#include "boleto/engine/banks/BancoBrasil.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/BusinessDays.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QHash>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;
using base::Exception;

// Six columns per date, day first and a two-digit year, shared by the header, the detail and the
// fine record.
const QString kDdmmyy = QStringLiteral("ddmmyy");

// CNAB 400 document kinds; any other kind is "00".
const QHash<QString, QString> &especies400() {
  // The table is built on the first call and shared by later ones. Its keys are upper case because
  // GerarRegistroTransacao400 trims and upper-cases EspecieDoc before the lookup, so " dm" finds
  // "01"; a new key in lower case would not be found.
  static const QHash<QString, QString> table = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                {"RC", "05"}, {"LC", "08"}, {"DS", "12"},
                                                {"ND", "13"}};
  return table;
}

// An instruction code of the title; "00" counts as none.
QString codigoInstrucao(const QString &codigo) {
  // Padding comes before the comparison, so "6" and "06" become the same code. An empty code pads
  // to "00" and comes back empty, which lets the caller test for "no instruction" with isEmpty
  // alone.
  const QString c = padLeft(codigo.trimmed(), 2, QLatin1Char('0'));
  return c == QLatin1String("00") ? QString() : c;
}

// The separators are written even when a part is empty: "Rua A", "10" and no complement give "Rua
// A, 10, ". The detail record gives the result 40 columns.
QString enderecoSacado400(const TSacado &s) {
  return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") +
         s.Complemento.trimmed();
}

// Fills the 40 columns 352-391 from one of two sources. The first message line of the title wins;
// the guarantor is written when there is no message and his document has digits.
QString observacao400(const TTitulo &t) {
  if (!t.Mensagem.isEmpty())
    return t.Mensagem.first();
  const TSacadoAvalista &a = t.Sacado.SacadoAvalista;
  const QString documento = digitsOnly(a.CNPJCPF);
  if (documento.isEmpty())
    return QString();
  // The name is cut so that the document still fits in full: 21 + 5 for " CNPJ" + 14 digits make
  // 40, and below 25 + 4 for " CPF" + 11 digits make 40 too. Changing a label means changing the
  // cut with it.
  if (a.Pessoa == TPessoa::pJuridica)
    return a.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + documento;
  return a.NomeAvalista.left(25) + QStringLiteral(" CPF") + documento;
}

// Any kind of person other than the two listed is sent as "00", so the two columns 219-220 are
// filled in each case.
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

// Collection kind of wallets 11 and 17 in CNAB 400.
QString modalidadeCobranca400(const TTitulo &t) {
  // Both ways out without a code return five blanks and not an empty string, because the caller
  // writes the result with text() and no width; a shorter value would move the wallet and the
  // columns after it.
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

// Must be the first entry of remessa: it carries the fixed record number 000001, while the details
// number themselves from the size of the list.
void TBancoBrasil::GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  const QString convenio = c.Convenio.trimmed();
  // The agreement has one of two places, chosen by its length. Up to 6 digits go zero-filled to
  // 41-46; with 7, those columns are zeros and the agreement goes to 130-136. The limit matches
  // tipo7 in GerarRegistroTransacao400, and the two have to change together.
  const bool curto = convenio.size() < 7;
  CnabRecord registro;
  registro
      .text(QStringLiteral("01REMESSA01"))            // 1-11
      .alpha(QStringLiteral("COBRANCA"), 15)          // 12-26
      .num(c.Agencia().right(4), 4)                   // 27-30
      .alpha(c.AgenciaDigito, 1)                      // 31
      .num(c.Conta().right(8), 8)                     // 32-39
      .alpha(c.ContaDigito, 1)                        // 40
      .text(curto ? zeroFill(convenio, 6) : zeros(6)) // 41-46
      .alpha(c.NomeCedente, 30)                       // 47-76
      .text(QStringLiteral("001"))                    // 77-79
      .alpha(QStringLiteral("BANCO DO BRASIL"), 15)   // 80-94
      .text(hoje(kDdmmyy))                            // 95-100
      .num(numeroRemessa, 7);                         // 101-107
  // Both branches fill the same 287 columns, 108 to 394 (22 + 7 + 258 in the second), so that the
  // record number lands on 395-400 and the record ends at 400.
  if (curto)
    registro.blanks(287); // 108-394
  else
    registro.blanks(22).num(convenio, 7).blanks(258); // 108-129, 130-136, 137-394
  remessa.append(registro.text(QStringLiteral("000001")).upper());
}

// Instructions of a title without codes of its own follow its protest date: 3 to 5 days are
// an instruction of their own, longer calendar counts go with "06" and the days.
TBancoBrasil::Instrucoes400 TBancoBrasil::instrucoes400(TTitulo &t) {
  // Codigos holds the two instructions side by side for columns 157-160, and Dias the two columns
  // 392-393. Codes are normalised first, so the check for equal ones also catches "6" against
  // "06"; two missing codes are not an error.
  const QString i1 = codigoInstrucao(t.Instrucao1);
  const QString i2 = codigoInstrucao(t.Instrucao2);
  if (!i1.isEmpty() && i1 == i2)
    throw Exception(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));
  // A protest date of 0 means none. A date on or before the due date gives a count that is not
  // positive, which is treated below like no protest at all.
  const int corridos = t.DataProtesto() > 0 ? daysBetween(t.Vencimento(), t.DataProtesto()) : 0;
  const QString diasCorridos = corridos > 0 ? zeroFill(corridos, 2) : blanks(2);
  // Codes given by the caller are sent as they are, with the protest days when there is a date.
  if (!i1.isEmpty() || !i2.isEmpty())
    return {zeroFill(i1, 2) + zeroFill(i2, 2), diasCorridos};
  if (corridos <= 0)
    return {QStringLiteral("0000"), blanks(2)};
  // The kind of day decides which count is compared with 3 to 5, but diasCorridos stays in
  // calendar days. A protest 4 business days and 6 calendar days after the due date has n = 4 and
  // gives "0400" with blank days.
  const bool uteis = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis;
  const int n = uteis ? businessDaysBetween(t.Vencimento(), t.DataProtesto()) : corridos;
  if (n >= 3 && n <= 5)
    return {zeroFill(n, 2) + QStringLiteral("00"), blanks(2)};
  // Calendar counts from 6 up put the code in the second position: 10 days give "0006" and "10".
  if (!uteis && n >= 6)
    return {QStringLiteral("0006"), diasCorridos};
  // What is left has the code in the first position: business-day counts outside 3 to 5, and
  // calendar counts of 1 or 2. A protest 10 business days and 14 calendar days after the due date
  // gives "0600" and "14".
  return {QStringLiteral("0600"), diasCorridos};
}

// Wallets 11, 31 and 51, and 12, 15 and 17 numbered by the bank, are sent without a number.
QString TBancoBrasil::nossoNumero400(TTitulo &t, bool tipo7) {
  // The width depends on the record type, not on the wallet: 17 columns for type 7, without a
  // check digit, and 11 plus one digit for type 1. Each return has to keep it, since the detail
  // writes the result with text() and no width.
  const QString w = t.Carteira().trimmed();
  const bool semNumero =
      umaDe(w, {"11", "31", "51"}) ||
      (umaDe(w, {"12", "15", "17"}) && Cedente().ResponEmissao != TResponEmissao::tbCliEmite);
  // A type 1 record without a number still takes 12 columns: eleven zeros and a blank where the
  // digit would be.
  if (semNumero)
    return tipo7 ? zeros(17) : zeros(11) + blanks(1);
  const NossoNumeroComposto nn = compor(t);
  if (tipo7)
    return zeroFill(nn.Numero, 17);
  return padLeft(nn.Numero, 11) + padRight(CalcularDigitoVerificador(t), 1);
}

// Appends the detail of one title and, for movement "01", its fine record. The instructions are
// worked out before anything is appended, so the exception for two equal codes leaves remessa as
// it was.
void TBancoBrasil::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  const QString convenio = c.Convenio.trimmed();
  // A type 7 record has an agreement one column longer and a number five columns longer than type
  // 1. The zeros after Modalidade absorb these six, 7 against 13, so both layouts meet again at
  // column 102.
  const bool tipo7 = convenio.size() > 6;
  const Instrucoes400 instrucoes = instrucoes400(t);
  const QString nossoNumero = nossoNumero400(t, tipo7);
  const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  const TSacado &s = t.Sacado;
  const bool comAvalista = !digitsOnly(s.SacadoAvalista.CNPJCPF).isEmpty();
  // Days for negativação take precedence over the protest days in columns 392-393; without them
  // the field carries what instrucoes400 returned, which may be blanks.
  const QString diasProtesto =
      t.DiasDeNegativacao() > 0 ? zeroFill(t.DiasDeNegativacao(), 2) : instrucoes.Dias;
  // Taken before the append, so it counts the header and all records already there. With the
  // header alone in the list, the first title is record 2, its fine record 3, and the next title
  // starts at 4.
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
  // A title without a fine still gets this record when it is registered: code "9", a date of
  // zeros, and the receiving limit if there is one. Code "1" marks a fine of a fixed amount and
  // "2" a percentage.
  const bool multa = t.PercentualMulta > 0;
  const QString codigo = !multa             ? QStringLiteral("9")
                         : t.MultaValorFixo ? QStringLiteral("1")
                                            : QStringLiteral("2");
  // A limit that is not positive is sent as three blanks, not as "000".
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
