// Itaú's CNAB 240 segments P, Q and R; headers and trailers are FEBRABAN's.
#include "boleto/engine/banks/Itau.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Turns one title into the CNAB 240 lines that describe it. GerarRegistroTransacao240 first stores
// the title's movement code and protest data in members through definirTitulo, then runs the
// segment builders, which read the title, the beneficiary and those members. Each builder advances
// the shared counter QtdRegsLote, so the order of the calls is also the order of the numbers in
// the batch. The segments come back joined as one string, and the batch totals grow once per
// title.
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// Movements that may carry a segment R.
const QStringList kMovimentosComSegmentoR = {"01", "49", "31"};

} // namespace

// Segments P and Q, and R for a second or third discount or a fine; every segment takes the
// next number of the batch, and the title counts towards the batch trailer.
QString TBancoItau::GerarRegistroTransacao240(TTitulo &t) {
  // Has to come first: the test for segment R reads codigoMovimento_, and segment P reads the
  // protest date and days through diasProtesto. Called later, both would still work with the
  // values of the previous title.
  definirTitulo(t);
  // Items in a braced list are evaluated from left to right, so P is sure to take its number
  // before Q. As plain function arguments the two calls would have no guaranteed order.
  QStringList segmentos{segmentoP(t), segmentoQ(t)};
  // The first discount is not tested here because segment P already has fields for it.
  const bool comValores = t.ValorDesconto2 > base::Currency() ||
                          t.ValorDesconto3 > base::Currency() || t.PercentualMulta > 0;
  // Both conditions must hold. A title with a fine and movement "31" gets three segments, while
  // the same title under a movement outside the list gets only P and Q, and its fine is not
  // written.
  if (comValores && kMovimentosComSegmentoR.contains(codigoMovimento_))
    segmentos.append(segmentoR(t));
  // Counts titles, not lines: a title with P, Q and R adds 1 here but 3 to QtdRegsLote.
  QtdRegsCobranca += 1;
  VlrRegsCobranca += t.ValorDocumento();
  // The line break stands only between segments, so the returned string does not end with one.
  return segmentos.join(kQuebraLinha);
}

// The title's own data: account, wallet, number, dates and amounts. Fields are appended in layout
// order with no explicit position, so changing one width shifts everything after it; the position
// comments show where each should land. inicioSegmento240 supplies positions 1-17, which is why
// the list starts at 18.
QString TBancoItau::segmentoP(TTitulo &t) {
  const TCedente &c = Cedente();
  // Drives positions 224-226 together. With a due date on the 10th and DataBaixa on the 25th of
  // the same month they hold "1" and 15; with DataBaixa on or before the due date they hold "0"
  // and zero days.
  const bool baixa = t.DataBaixa > t.Vencimento();
  // Interest that is zero or negative is written as 0, so no minus sign can reach the numeric
  // field.
  const bool juros = t.ValorMoraJuros > 0;
  // Same rule for the first discount. Amounts go in cents without a separator: 12.50 becomes 1250,
  // filled to 15 digits as 000000000001250.
  const bool desconto = t.ValorDesconto > base::Currency();
  // The increment comes before the use, so the segment gets the new value: with the counter at 4,
  // P is written as 5 and Q then takes 6.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('P'), t)
      .text(QStringLiteral("0"))                                    // 18
      .num(digitsOnly(c.Agencia()), 4)                              // 19-22
      .blanks(1)                                                    // 23
      .text(QStringLiteral("0000000"))                              // 24-30
      .num(digitsOnly(c.Conta()), 5)                                // 31-35
      .blanks(1)                                                    // 36
      .alpha(c.ContaDigito, 1)                                      // 37
      .text(carteiraAlinhada(t))                                    // 38-40
      .num(nossoNumero8(t), 8)                                      // 41-48
      .alpha(CalcularDigitoVerificador(t), 1)                       // 49
      .blanks(8)                                                    // 50-57
      .text(QStringLiteral("00000"))                                // 58-62
      .alpha(t.NumeroDocumento, 10)                                 // 63-72
      .blanks(5)                                                    // 73-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                // 78-85
      .num(t.ValorDocumento().cents(), 15)                          // 86-100
      .text(QStringLiteral("00000"))                                // 101-105
      .text(QStringLiteral("0"))                                    // 106
      .alpha(DefineEspecieDoc(t), 2)                                // 107-108
      .alpha(CodigoAceiteAN(t), 1)                                  // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)               // 110-117
      .text(QStringLiteral("0"))                                    // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                 // 119-126
      .num(juros ? scaledRounded(t.ValorMoraJuros) : 0, 15)         // 127-141
      .text(QStringLiteral("0"))                                    // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                   // 143-150
      .num(desconto ? t.ValorDesconto.cents() : 0, 15)              // 151-165
      .num(t.ValorIOF.cents(), 15)                                  // 166-180
      .num(t.ValorAbatimento.cents(), 15)                           // 181-195
      .alpha(t.SeuNumero, 25)                                       // 196-220
      .alpha(CodigoNegativacaoRemessa(t), 1)                        // 221
      .text(diasProtesto(t))                                        // 222-223
      .text(baixa ? QStringLiteral("1") : QStringLiteral("0"))      // 224
      .num(baixa ? daysBetween(t.Vencimento(), t.DataBaixa) : 0, 2) // 225-226
      .zeros(13)                                                    // 227-239
      .blanks(1)                                                    // 240
      .str();
}

// The CEP and the guarantor's document are numeric fields: their digits are sent, so that a
// value stored with punctuation is neither cut nor sent with separators.
QString TBancoItau::segmentoQ(TTitulo &t) {
  // The guarantor is stored inside the payer, so this one reference serves both halves of the
  // segment: the payer up to 153 and the guarantor in 154-199.
  const TSacado &s = t.Sacado;
  // Documents are right-aligned in 15 positions: an 11-digit CPF gets four leading zeros and a
  // 14-digit CNPJ gets one.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('Q'), t)
      .alpha(CodigoTipoPessoaSacado(t), 1)           // 18
      .num(digitsOnly(s.CNPJCPF), 15)                // 19-33
      .alpha(s.NomeSacado, 30)                       // 34-63
      .blanks(10)                                    // 64-73
      .alpha(logradouroSacado(s), 40)                // 74-113
      .alpha(s.Bairro, 15)                           // 114-128
      .num(digitsOnly(s.CEP), 8)                     // 129-136
      .alpha(s.Cidade, 15)                           // 137-151
      .alpha(s.UF, 2)                                // 152-153
      .alpha(CodigoTipoPessoaAvalista(t), 1)         // 154
      .num(digitsOnly(s.SacadoAvalista.CNPJCPF), 15) // 155-169
      .alpha(s.SacadoAvalista.NomeAvalista, 30)      // 170-199
      .blanks(10)                                    // 200-209
      .text(QStringLiteral("000"))                   // 210-212
      .blanks(28)                                    // 213-240
      .str();
}

// Two discount groups of the same shape (a fixed "0", date, amount) followed by the fine. The
// segment is written when just one of the three exists, so each group must also be able to stand
// empty: with only a fine, both discount dates are eight zeros.
QString TBancoItau::segmentoR(TTitulo &t) {
  // The amount decides whether the date is written. A date left on a title whose discount is zero
  // is sent as 00000000, so that no discount date appears without a discount.
  const auto data = [](base::Currency valor, base::TDateTime d) {
    return valor > base::Currency() ? dateOrZeros(d, kDdmmyyyy) : zeros(8);
  };
  // Applies the same rule to the fine date in 67-74: without a positive percentage it is zeros,
  // even if DataMulta is filled in.
  const bool multa = t.PercentualMulta > 0;
  // Runs after P and Q have taken their numbers, so R follows directly: if Q was 6, this is 7.
  return inicioSegmento240(++QtdRegsLote, QLatin1Char('R'), t)
      .text(QStringLiteral("0"))                                    // 18
      .text(data(t.ValorDesconto2, t.DataDesconto2))                // 19-26
      .num(t.ValorDesconto2.cents(), 15)                            // 27-41
      .text(QStringLiteral("0"))                                    // 42
      .text(data(t.ValorDesconto3, t.DataDesconto3))                // 43-50
      .num(t.ValorDesconto3.cents(), 15)                            // 51-65
      .text(codigoMulta240(t))                                      // 66
      .text(multa ? dateOrZeros(t.DataMulta, kDdmmyyyy) : zeros(8)) // 67-74
      .num(multaEmCentesimos(t), 15)                                // 75-89
      .blanks(10)                                                   // 90-99
      .blanks(40)                                                   // 100-139
      .blanks(60)                                                   // 140-199
      .zeros(8)                                                     // 200-207
      .zeros(8)                                                     // 208-215
      .blanks(1)                                                    // 216
      .zeros(12)                                                    // 217-228
      .blanks(2)                                                    // 229-230
      .text(QStringLiteral("0"))                                    // 231
      .blanks(9)                                                    // 232-240
      .str();
}

} // namespace tarvio::boleto
