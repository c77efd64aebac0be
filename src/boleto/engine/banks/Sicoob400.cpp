// Sicoob's CNAB 400 header and type-1 detail; the trailer is FEBRABAN's.
#include "boleto/engine/banks/Sicoob.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Six characters, for the 6-wide date fields of the header and the detail.
const QString kDdmmyy = QStringLiteral("ddmmyy");

} // namespace

// Unlike the 240 header, this one appends its record to the list itself, as one entry. The details
// rely on that, because they number themselves from the size of the list; the header must
// therefore come first, and its own number is the fixed "000001".
void TBancoSicoob::GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  // The ranges at the right run from 1 to 400 without a gap, so a changed width shifts all the
  // fields after it. Where a value could be too short, padLeft() brings it to the width of its
  // field before text() takes it. upper() closes the chain and gives the whole record in capitals.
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
                     .text(hoje(kDdmmyy))                        // 95-100
                     .num(numeroRemessa, 7)                      // 101-107
                     .blanks(287)                                // 108-394
                     .text(QStringLiteral("000001"))             // 395-400
                     .upper());
}

// Adds one type-1 record for the title. The values that involve a choice are settled first, and
// the record is then built in a single chain in position order.
void TBancoSicoob::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  // Checked before anything is appended, so a title without a Carteira leaves the list and its
  // numbering as they were.
  if (t.Carteira().isEmpty())
    throw base::Exception(QStringLiteral("Carteira Inválida.") + kQuebraLinha);
  const TCedente &c = Cedente();
  const TSacado &s = t.Sacado;
  const QString agencia = digitsOnly(c.Agencia());
  // A trimmed copy, so the title's own lines stay unchanged. They are later joined without a
  // separator into the single 40-position field 352-391; two lines of 15 characters fill its first
  // 30 positions.
  QStringList mensagem;
  for (const QString &linha : t.Mensagem)
    mensagem.append(linha.trimmed());
  // The beneficiary's kind comes from its TipoInscricao setting, not from the length of its
  // document, and selects "02" or "01" for positions 2-3.
  const bool juridica = c.TipoInscricao == TPessoa::pJuridica;
  // Any ResponEmissao other than tbCliEmite counts as issued by the bank and gives "1" in position
  // 106; only tbCliEmite gives "2".
  const bool bancoEmite = c.ResponEmissao != TResponEmissao::tbCliEmite;
  // Acceptance is a digit in this layout, while segment P of the 240 file takes its code from
  // CodigoAceiteAN(). Any value other than atSim becomes "0".
  const QString aceite =
      t.Aceite == TAceiteTitulo::atSim ? QStringLiteral("1") : QStringLiteral("0");
  // Nosso número and check digit are joined as text before num() takes them, so the digit is the
  // last of positions 63-74. Of the account only the last eight digits are kept. The closing field
  // numbers the record: the argument is built before append() runs, so size() does not count this
  // record yet. With just the header in the list size() is 1, and the first title gets 000002.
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

} // namespace tarvio::boleto
