// Santander's CNAB 240 file: headers, segments P, Q, R, Y and S, and trailers.
#include "boleto/engine/banks/Santander.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"

#include <algorithm>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Builds the text of a Santander CNAB 240 remittance as fixed-width lines of 240 columns.
// GerarRegistroHeader240 opens the file and its batch, GerarRegistroTransacao240 turns one title
// into a run of segments, and GerarRegistroTrailler240 closes both levels. They are tied together
// by QtdRegsLote: the title method numbers its segments from it and then advances it, and the
// trailer derives both record counts from it. Titles must therefore be generated in file order and
// before the trailer.
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// A kind without a case of its own is sent as "1", so a newly added TCaracTitulo value goes out
// that way without an error. The result must stay one character long, because segment P writes it
// with text(), which is given no width.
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

// Interest cut (not rounded) to `casas` decimals is positive from one unit of the last place on.
bool jurosPositivo(double valor, int casas) {
  double unidade = 1;
  for (int i = 0; i < casas; ++i)
    unidade *= 10;
  // With two decimals the threshold is 1 / 100, so 0.01 passes and 0.009 does not, although it
  // would round up to 0.01. With casas at 0 the loop does not run and the threshold is 1.
  return valor >= 1 / unidade;
}

// The last nine digits of the account with its digit (10).
QString blocoConta(const TCedente &c) {
  // Account "0012345678" with digit "9" gives "012345678" + "9". A shorter account is filled with
  // zeros on the left, so the check digit stays at index 9, where segment P looks for it.
  return zeroFill(digitsOnly(c.Conta()).right(9), 9) + digitsOnly(c.ContaDigito);
}

} // namespace

// Protest code (Instrucao1, or the kind of days), protest days and write-off code (Instrucao2).
QString TBancoSantander::protestoBaixa240(TTitulo &t) {
  QString protesto = t.Instrucao1.trimmed();
  QString dias = QStringLiteral("00");
  // Both a protest date and a positive number of days are needed. If either is missing, the code
  // in Instrucao1 is dropped and the protest part becomes "0" with "00" days.
  if (t.DataProtesto() != 0 && t.DiasDeProtesto() > 0) {
    static const QStringList codigosProprios = {"0", "1", "2", "3", "9"};
    // A code from the list is kept as the user gave it. Anything else, an empty Instrucao1
    // included, is replaced by the kind of days: with 5 days that are not business days and an
    // empty Instrucao2, the result is "1" + "05" + "2" = "1052".
    if (!codigosProprios.contains(protesto))
      protesto = t.TipoDiasProtesto() == TTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                    : QStringLiteral("1");
    dias = zeroFill(t.DiasDeProtesto(), 2);
  } else {
    protesto = QStringLiteral("0");
  }
  // An empty Instrucao2 means "2". Any value other than "1", "2" or "3" stops the title with an
  // exception, and this check runs whether or not the title has a protest.
  QString baixa = t.Instrucao2.trimmed();
  if (baixa.isEmpty())
    baixa = QStringLiteral("2");
  else if (baixa != QLatin1String("1") && baixa != QLatin1String("2") &&
           baixa != QLatin1String("3"))
    throw base::Exception(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
  return protesto + dias + baixa;
}

// Returns two lines in one string, the file header and then the batch header. QtdRegsLote is left
// alone here, as the trailer adds the header records to the count by itself.
QString TBancoSantander::GerarRegistroHeader240(int numeroRemessa) {
  const TCedente &c = Cedente();
  const QString cnpj = digitsOnly(c.CNPJCPF());
  // Padded to 15 beforehand because both headers write it with text(), which takes no width; a
  // shorter string would shift the columns after it.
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
  // The shared start covers columns 1-33, so the widths below have to add up to 207. The
  // remittance number takes eight digits here and six in the file header.
  const QString lote = inicioHeaderLote240(cnpj)     // 1-33
                           .blanks(20)               // 34-53
                           .text(transmissao)        // 54-68
                           .blanks(5)                // 69-73
                           .alpha(c.NomeCedente, 30) // 74-103
                           .blanks(80)               // 104-183
                           .num(numeroRemessa, 8)    // 184-191
                           .text(hoje(kDdmmyyyy))    // 192-199
                           .blanks(41)               // 200-240
                           .upper();
  return arquivo + kQuebraLinha + lote;
}

// Registration: P, Q, R (with a fine), Y (with a PIX key) and S; any other movement: P alone.
// Segments are numbered on through the batch, so titles with and without R never share a number.
QString TBancoSantander::GerarRegistroTransacao240(TTitulo &t) {
  // QtdRegsLote still holds the count of the titles before this one and is advanced only at the
  // end. Starting from 0, a title with a fine and a PIX key gets P 1, Q 2, R 3, Y 4 and S 5, and
  // the next title begins at 6.
  const int primeiro = QtdRegsLote + 1;
  QStringList segmentos{segmentoP(t, primeiro)};
  // The test is on the bank's movement code and not on the enum value, so any occurrence that
  // translates to "01" gets the full set of segments.
  if (TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("01")) {
    // The number comes from the current length of the list. Each call is evaluated before its
    // append, so a skipped R or Y leaves no gap in the numbering.
    const auto proximo = [&] { return primeiro + static_cast<int>(segmentos.size()); };
    segmentos.append(segmentoQ(t, proximo()));
    if (t.PercentualMulta > 0)
      segmentos.append(segmentoR(t, proximo()));
    // The key belongs to the beneficiary, not to the title, so with a key configured every
    // registered title gets a Y segment.
    if (Cedente().PIX.TipoChavePIX != TTipoChavePIX::tchNenhuma)
      segmentos.append(segmentoY(t, proximo()));
    segmentos.append(segmentoS(t, proximo()));
  }
  QtdRegsLote += static_cast<int>(segmentos.size());
  return segmentos.join(kQuebraLinha);
}

// Columns 1-17 come from inicioSegmento240; the fields here start at 18. Interest code, date and
// amount are settled first because they depend on one another.
QString TBancoSantander::segmentoP(TTitulo &t, int numero) {
  const TCedente &c = Cedente();
  const QString agencia = blocoAgencia(c);
  const QString conta = blocoConta(c);
  // The code from CodigoMoraRemessa is provisional: interest too small to show in
  // CasasDecimaisMoraJuros decimals turns it into "3", which then zeroes the date and the amount
  // below.
  QString codigoJuros = CodigoMoraRemessa(t);
  if (!jurosPositivo(t.ValorMoraJuros, CasasDecimaisMoraJuros))
    codigoJuros = QStringLiteral("3");
  // Code "3" (no interest) goes with neither a date nor an amount.
  const bool semJuros = codigoJuros == QLatin1String("3");
  // Code "2" has its amount formatted by ValorJurosRemessa; any other code that carries interest
  // uses the scaled value. Each branch is meant to fill the 15 columns of 127-141.
  const QString juros = semJuros ? zeros(15)
                        : codigoJuros == QLatin1String("2")
                            ? ValorJurosRemessa(15, t)
                            : zeroFill(scaledRounded(t.ValorMoraJuros), 15);
  const QString dataJuros = semJuros ? zeros(8) : DataMoraJurosRemessa(t, kDdmmyyyy);
  // Days from the due date to the write-off. Due on 10 March with write-off on 9 April gives 30;
  // no write-off date, or one before the due date, gives 0 instead of a negative number.
  const int diasBaixa = t.DataBaixa > 0 ? std::max(0, daysBetween(t.Vencimento(), t.DataBaixa)) : 0;
  // The account with its digit is written twice, in 23-32 and again in 33-42, from the same
  // ten-character block. The nosso número is joined to its check digit before padding, so the
  // digit always ends the field at column 57.
  return inicioSegmento240(numero, QLatin1Char('P'), t)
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

// The payer type is the second character of a two-character code, which the CNAB 400 detail writes
// whole. The guarantor is read from the payer, not from the title itself.
QString TBancoSantander::segmentoQ(TTitulo &t, int numero) {
  const TSacado &s = t.Sacado;
  const TSacadoAvalista &a = s.SacadoAvalista;
  // Punctuation has to go before the split: "01310-100" becomes "01310100" and is written as
  // "01310" and "100".
  const QString cep = digitsOnly(s.CEP);
  return inicioSegmento240(numero, QLatin1Char('Q'), t)
      .alpha(CodigoTipoPessoaSacado(t).mid(1, 1), 1) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                // 19-33
      .alpha(s.NomeSacado.trimmed(), 40)             // 34-73
      .alpha(logradouroSacado(s), 40)                // 74-113
      .alpha(s.Bairro.trimmed(), 15)                 // 114-128
      .num(cep.left(5), 5)                           // 129-133
      .num(cep.mid(5, 3), 3)                         // 134-136
      .alpha(s.Cidade.trimmed(), 15)                 // 137-151
      .alpha(s.UF, 2)                                // 152-153
      .alpha(CodigoTipoPessoaAvalista(t), 1)         // 154
      .num(digitsOnly(a.CNPJCPF), 15)                // 155-169
      .alpha(a.NomeAvalista, 40)                     // 170-209
      .zeros(12)                                     // 210-221
      .blanks(19)                                    // 222-240
      .upper();
}

QString TBancoSantander::segmentoR(TTitulo &t, int numero) {
  return inicioSegmento240(numero, QLatin1Char('R'), t)
      .text(descontos2e3SegmentoR(t))                                     // 18-65
      .text(t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")) // 66
      .text(dateOrZeros(t.DataMulta, kDdmmyyyy))                          // 67-74
      .num(scaledRounded(t.PercentualMulta), 15)                          // 75-89
      .blanks(10)                                                         // 90-99
      .alpha(t.Mensagem.value(0), 40)                                     // 100-139
      .alpha(t.Mensagem.value(1), 40)                                     // 140-179
      .blanks(61)                                                         // 180-240
      .upper();
}

// Expects a key type other than tchNenhuma, which the caller checks. Key and transaction id have
// the same widths, 77 and 35, as in the type-8 record of CNAB 400.
QString TBancoSantander::segmentoY(TTitulo &t, int numero) {
  const TCedentePIX &pix = Cedente().PIX;
  return inicioSegmento240(numero, QLatin1Char('Y'), t)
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
  CnabRecord registro = inicioSegmento240(numero, QLatin1Char('S'), t);
  registro.text(QStringLiteral("2")); // 18
  // Indexes 2 to 6 make five fields of 40, which is 200 columns and ends at 218. value() gives an
  // empty string for a line the title does not have, so the field is still written and the columns
  // hold.
  for (int linha = 2; linha < 7; ++linha)
    registro.alpha(t.Mensagem.value(linha), 40); // 19-218
  return registro.blanks(22).upper();            // 219-240
}

QString TBancoSantander::GerarRegistroTrailler240(RegistrosRemessa &) {
  // Copied before zerarContadoresLote() runs, since both trailers need it. The next batch is
  // numbered on from whatever that call leaves in QtdRegsLote.
  const int registros = QtdRegsLote;
  // The batch total adds its own header and trailer to the segments, and the file total adds the
  // file header and trailer as well: 5 segments give 7 and 9.
  const QString lote = inicioTrailerLote240(registros + 2).blanks(217).str();
  const QString arquivo = inicioTrailerArquivo240(registros + 4).blanks(211).str();
  zerarContadoresLote();
  return lote + kQuebraLinha + arquivo;
}

} // namespace tarvio::boleto
