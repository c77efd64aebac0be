// Itaú's CNAB 400 records: header, detail of type 1 with a type-2 fine record, or type 61 for
// the direct wallets; the trailer is FEBRABAN's.
#include "boleto/engine/banks/Itau.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Writes the CNAB 400 header and the detail lines of each title into the list remessa. The header
// carries the fixed number 000001 and so must be the first entry; the details take their number
// from the current size of the list, which makes the order of the appends the numbering of the
// file. For each title, definirTitulo first sets the movement and protest members, then the wallet
// decides between a single type-61 line and a type-1 line with an optional fine line. Each record
// is put together field by field in layout order and closed in upper case.
const QString kDdmmyy = QStringLiteral("ddmmyy");
// The fine record alone uses the four-digit year, as its date field has eight positions; the other
// dates in these records have six.
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// Direct wallets, registered with a type-61 record instead of type 1.
const QStringList kCarteirasDiretas = {"102", "103", "107", "172", "173", "196"};

// Kind and number are returned as a pair because they are chosen together from the same length
// test; picking them separately could let them disagree.
struct Inscricao {
  // A one-digit code that the detail fills to two positions, so "3" is written as 03.
  QString Tipo;
  // Digits only. The field has 14 positions, so a CPF is written with three leading zeros.
  QString Numero;
};

// Who the CNAB 400 detail names in positions 2-17: a guarantor with a CPF ("3") or a CNPJ ("4"),
// else the beneficiary by its own kind; a guarantor document of another length is "9".
Inscricao inscricaoCedente400(const TTitulo &t, const QString &tipoCedente, const TCedente &c) {
  // Punctuation has to go before the lengths are compared: a CPF written as 000.000.000-00 is 14
  // characters long and would otherwise pass for a CNPJ.
  const QString avalista = digitsOnly(t.Sacado.SacadoAvalista.CNPJCPF);
  const QString cedente = digitsOnly(c.CNPJCPF());
  // Also reached when the guarantor's document holds text without a single digit.
  if (avalista.isEmpty())
    return {tipoCedente, cedente};
  // From here on the lengths are exact: 11 digits are a CPF and 14 a CNPJ. A CPF that lost its
  // leading zero has 10 digits and falls through to "9".
  if (avalista.size() == 11)
    return {QStringLiteral("3"), avalista};
  if (avalista.size() == 14)
    return {QStringLiteral("4"), avalista};
  // The number sent with "9" is the beneficiary's; the guarantor's digits are not written in this
  // field.
  return {QStringLiteral("9"), cedente};
}

} // namespace

// The remittance number is accepted for the common interface but not written, so the parameter has
// no name.
void TBancoItau::GerarRegistroHeader400(int, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  // The literal 000001 in 395-400 does not depend on the list, whereas the details count from its
  // size. With the header as the only entry, the first title gets 2.
  remessa.append(CnabRecord()
                     .text(QStringLiteral("01REMESSA01"))   // 1-11
                     .alpha(QStringLiteral("COBRANCA"), 15) // 12-26
                     .num(digitsOnly(c.Agencia()), 4)       // 27-30
                     .text(QStringLiteral("00"))            // 31-32
                     .num(c.Conta(), 5)                     // 33-37
                     .num(c.ContaDigito, 1)                 // 38
                     .blanks(8)                             // 39-46
                     .alpha(c.NomeCedente, 30)              // 47-76
                     .text(QStringLiteral("341"))           // 77-79
                     .alpha(Nome, 15)                       // 80-94
                     .text(hoje(kDdmmyy))                   // 95-100
                     .blanks(294)                           // 101-394
                     .text(QStringLiteral("000001"))        // 395-400
                     .upper());
}

// Adds one or two lines for a title, directly to the list. Nothing is returned, and the caller can
// tell how many lines were added only from the size of the list.
void TBancoItau::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  // Must precede registroTipo1, which writes codigoMovimento_ in 109-110 and the protest days in
  // 392-393. registro61 uses neither.
  definirTitulo(t);
  // The wallet is trimmed before the lookup because the list is matched exactly: "172 " would
  // otherwise miss its entry and be written as type 1.
  if (kCarteirasDiretas.contains(t.Carteira().trimmed())) {
    remessa.append(registro61(t, static_cast<int>(remessa.size()) + 1));
    // Leaves before the fine is looked at, so a title in a direct wallet gives exactly one line,
    // whatever its PercentualMulta.
    return;
  }
  // The number is worked out before the append, hence the + 1. After the header the size is 1, so
  // this line is 2; a fine line would be 3 and the next title 4.
  remessa.append(registroTipo1(t, static_cast<int>(remessa.size()) + 1));
  // The size is read again here and now includes the type-1 line, which keeps the fine line
  // directly after the title it belongs to.
  if (t.PercentualMulta > 0)
    remessa.append(registroMulta(t, static_cast<int>(remessa.size()) + 1));
}

// Builds the type-1 line and may also change the title, through CodigoInstrucoesRemessa. Amounts
// are in cents over 13 digits: 1234.56 is written as 0000000123456. A discount that is not
// positive goes as 0.
QString TBancoItau::registroTipo1(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  // Positions 2-17 may therefore name the guarantor, while agency and account in 18-29 are still
  // those of the beneficiary.
  const Inscricao inscricao = inscricaoCedente400(t, CodigoTipoInscricaoCedente(), c);
  // Called for its effect on the title; the returned code is not needed. It fills an empty or "00"
  // Instrucao1, so it must run before that field is written in 157-158. With a protest date after
  // the due date, business days and no first instruction, the record gets 82. The value stays in
  // the title afterwards.
  CodigoInstrucoesRemessa(t);
  // The days in 392-393 come from the members set by definirTitulo: 5 days are written as 05, and
  // as 00 when the stored date is not after the due date.
  return CnabRecord()
      .text(QStringLiteral("1"))                                                 // 1
      .num(inscricao.Tipo, 2)                                                    // 2-3
      .num(inscricao.Numero, 14)                                                 // 4-17
      .num(digitsOnly(c.Agencia()), 4)                                           // 18-21
      .text(QStringLiteral("00"))                                                // 22-23
      .num(digitsOnly(c.Conta()), 5)                                             // 24-28
      .alpha(c.ContaDigito, 1)                                                   // 29
      .blanks(4)                                                                 // 30-33
      .text(QStringLiteral("0000"))                                              // 34-37
      .alpha(t.SeuNumero, 25)                                                    // 38-62
      .num(nossoNumero8(t), 8)                                                   // 63-70
      .zeros(13)                                                                 // 71-83
      .text(carteiraAlinhada(t))                                                 // 84-86
      .blanks(21)                                                                // 87-107
      .text(QStringLiteral("I"))                                                 // 108
      .alpha(codigoMovimento_, 2)                                                // 109-110
      .alpha(t.NumeroDocumento, 10)                                              // 111-120
      .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                               // 121-126
      .num(t.ValorDocumento().cents(), 13)                                       // 127-139
      .text(QStringLiteral("341"))                                               // 140-142
      .text(QStringLiteral("00000"))                                             // 143-147
      .num(DefineEspecieDoc(t), 2)                                               // 148-149
      .alpha(CodigoAceiteAN(t), 1)                                               // 150
      .alpha(dateText(t.DataDocumento, kDdmmyy), 6)                              // 151-156
      .num(t.Instrucao1.trimmed(), 2)                                            // 157-158
      .num(t.Instrucao2.trimmed(), 2)                                            // 159-160
      .num(scaledRounded(t.ValorMoraJuros), 13)                                  // 161-173
      .alpha(DefineDataDesconto(t, kDdmmyy), 6)                                  // 174-179
      .num(t.ValorDesconto > base::Currency() ? t.ValorDesconto.cents() : 0, 13) // 180-192
      .num(t.ValorIOF.cents(), 13)                                               // 193-205
      .num(t.ValorAbatimento.cents(), 13)                                        // 206-218
      .num(CodigoTipoPessoaSacado(t), 2)                                         // 219-220
      .num(digitsOnly(s.CNPJCPF), 14)                                            // 221-234
      .alpha(s.NomeSacado, 30)                                                   // 235-264
      .blanks(10)                                                                // 265-274
      .alpha(logradouroSacado(s), 40)                                            // 275-314
      .alpha(s.Bairro, 12)                                                       // 315-326
      .num(digitsOnly(s.CEP), 8)                                                 // 327-334
      .alpha(s.Cidade, 15)                                                       // 335-349
      .alpha(s.UF, 2)                                                            // 350-351
      .alpha(s.SacadoAvalista.NomeAvalista, 30)                                  // 352-381
      .blanks(4)                                                                 // 382-385
      .alpha(DataMoraJurosRemessa(t, kDdmmyy), 6)                                // 386-391
      .text(diasProtesto(t))                                                     // 392-393
      .blanks(1)                                                                 // 394
      .num(numeroRegistro, 6)                                                    // 395-400
      .upper();
}

// Type 2: the fine, as an amount ("1") or a percentage ("2").
QString TBancoItau::registroMulta(const TTitulo &t, int numeroRegistro) {
  // Position 2 tells how to read 11-23: both an amount and a percentage are taken from
  // PercentualMulta, so MultaValorFixo alone separates them. The caller has already made sure that
  // the value is above zero.
  return CnabRecord()
      .text(QStringLiteral("2"))                                          // 1
      .text(t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) // 2
      .text(dateOrZeros(t.DataMulta, kDdmmyyyy))                          // 3-10
      .num(scaledRounded(t.PercentualMulta), 13)                          // 11-23
      .blanks(371)                                                        // 24-394
      .num(numeroRegistro, 6)                                             // 395-400
      .upper();
}

// Everything for a direct-wallet title in one line. It has no fields for movement code,
// instructions, interest or discount, so such values on the title are not sent. The guarantor's
// name and document are written in separate places, 203-232 and 349-363.
QString TBancoItau::registro61(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  // Used only for its last character, the check digit. The text has the form wallet/number-digit,
  // so "172/00000123-4" would put 4 in position 26, next to the eight digits in 18-25. A change to
  // the end of that printed form would change this record too.
  const QString nossoNumero = MontarCampoNossoNumero(t);
  // Numeric in the layout, so a guarantor document stored with its punctuation goes as digits.
  return CnabRecord()
      .text(QStringLiteral("61"))                       // 1-2
      .num(digitsOnly(c.Agencia()), 4)                  // 3-6
      .text(QStringLiteral("00"))                       // 7-8
      .num(digitsOnly(c.Conta()), 5)                    // 9-13
      .alpha(c.ContaDigito, 1)                          // 14
      .text(carteiraAlinhada(t))                        // 15-17
      .num(nossoNumero8(t), 8)                          // 18-25
      .text(nossoNumero.right(1))                       // 26
      .text(QStringLiteral("0"))                        // 27
      .alpha(QStringLiteral("R$"), 4)                   // 28-31
      .num(t.ValorDocumento().cents(), 13)              // 32-44
      .alpha(t.SeuNumero, 10)                           // 45-54
      .alpha(dateText(t.Vencimento(), kDdmmyy), 6)      // 55-60
      .num(DefineEspecieDoc(t), 2)                      // 61-62
      .alpha(CodigoAceiteAN(t), 1)                      // 63
      .alpha(dateText(t.DataDocumento, kDdmmyy), 6)     // 64-69
      .num(CodigoTipoPessoaSacado(t), 2)                // 70-71
      .num(digitsOnly(s.CNPJCPF), 15)                   // 72-86
      .alpha(s.NomeSacado, 30)                          // 87-116
      .blanks(9)                                        // 117-125
      .alpha(logradouroSacado(s), 40)                   // 126-165
      .alpha(s.Bairro, 12)                              // 166-177
      .num(digitsOnly(s.CEP), 8)                        // 178-185
      .alpha(s.Cidade, 15)                              // 186-200
      .alpha(s.UF, 2)                                   // 201-202
      .alpha(s.SacadoAvalista.NomeAvalista, 30)         // 203-232
      .blanks(4)                                        // 233-236
      .alpha(base::removeAccents(t.LocalPagamento), 55) // 237-291
      .blanks(55)                                       // 292-346
      .text(QStringLiteral("01"))                       // 347-348
      .num(digitsOnly(s.SacadoAvalista.CNPJCPF), 15)    // 349-363
      .blanks(31)                                       // 364-394
      .num(numeroRegistro, 6)                           // 395-400
      .upper();
}

} // namespace tarvio::boleto
