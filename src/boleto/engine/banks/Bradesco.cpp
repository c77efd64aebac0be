/*
 * Builds Bradesco's nosso número with its digit, the free field of the barcode and the title
 * records of CNAB 400 and CNAB 240. The remittance records take number and digit from
 * NossoNumeroEDigitoRemessa, so the records of one title agree with each other. In CNAB 400 a
 * title appends one to three entries to remessa and each is numbered from the size of the list at
 * that moment, so append order and numbering are tied. In CNAB 240 a title comes back as one
 * string of two or three segments, numbered from QtdRegsLote, which is then moved on by as many.
 * The check digit passes through Calculadora: its text is read from the state the last calculation
 * left there.
 */
#include "boleto/engine/banks/Bradesco.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TMotorBoleto.h"

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// CNAB 400 records give a date six columns and CNAB 240 segments eight, so the two formats are not
// interchangeable: the wrong one would not fit its field.
const QString kDdmmyy = QStringLiteral("ddmmyy");
const QString kDdmmyyyy = QStringLiteral("ddmmyyyy");

// A fixed fine is sent as the percentage it makes of the face value.
double percentualMulta(const TTitulo &t) {
  // PercentualMulta holds an amount of money when MultaValorFixo is set, and a percentage
  // otherwise. A fixed fine of 5.00 on a face value of 200.00 becomes 5 / 200 * 100 = 2.5 percent.
  const double valor = t.ValorDocumento().toDouble();
  // The test on valor keeps a title with a face value of zero from dividing by zero; its fine is
  // returned as it stands.
  if (t.MultaValorFixo && valor > 0)
    return t.PercentualMulta / valor * 100;
  return t.PercentualMulta;
}

// The parts are joined untrimmed and empty ones are kept, so a missing complement leaves two
// spaces in a row. The district is part of this text even where a record also has a field for it,
// as segment Q does.
QString enderecoSacado(const TSacado &s) {
  return QStringList{s.Logradouro, s.Numero, s.Complemento, s.Bairro}.join(QLatin1Char(' '));
}

// QStringList::value returns an empty string for an index past the end, so callers can ask for
// lines the title does not have and get a blank field.
QString linhaMensagem(const TTitulo &t, int indice) { return t.Mensagem.value(indice); }

// Decides whether a title takes two or three records in the batch. Whatever is added to segment R
// needs its condition here too, or it is not sent for titles that have neither a further discount
// nor a fine.
bool temSegmentoR(const TTitulo &t) {
  return descontoInformado(t.TipoDesconto2) || descontoInformado(t.TipoDesconto3) ||
         t.PercentualMulta > 0;
}

} // namespace

TBancoBradesco::TBancoBradesco(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobBradesco) {
  DensidadeGravacao = QStringLiteral("06250");
  CodParametroMovimento = QStringLiteral("MX");
  // Highest weight of the modulo 11: counted from the right, the weights run 2 to 7 and start
  // again at 2.
  ModuloMultiplicadorFinal = 7;
  CodigosMoraAceitos = QStringLiteral("123");
}

// Modulo 11 with weights 2 to 7 over wallet and nosso número: remainder 0 is "0", 1 is "P".
QString TBancoBradesco::TextoDigitoNossoNumero() {
  // Valid only after a calculation, as it reads what that left in Calculadora. A remainder of 1
  // would give 11 - 1 = 10, which does not fit the digit's single column, hence the letter. Wallet
  // 09 with number 00000000002 sums 2*2 + 9*7 = 67, remainder 1, so "P"; with 00000000007 the sum
  // is 77, remainder 0, so "0".
  if (Calculadora.ModuloFinal == 1)
    return QStringLiteral("P");
  return QString::number(Calculadora.DigitoFinal);
}

// The widths 4 + 2 + 11 + 7 + 1 fill the 25 positions of the free field exactly; the column notes
// count within the whole barcode. Agency 1234, wallet 09, number 00000001234 and account 0056789
// give "1234090000000123400567890". The check digit of the number is not part of it.
QString TBancoBradesco::DefineCampoLivreCodigoBarras(TTitulo &titulo) {
  return CnabRecord(25)
      .num(digitsOnly(Cedente().Agencia()), 4) // 20-23
      .num(titulo.Carteira(), 2)               // 24-25
      .num(titulo.NossoNumero(), 11)           // 26-36
      .num(Cedente().Conta().right(7), 7)      // 37-43
      .text(QStringLiteral("0"))               // 44
      .str();
}

// Common source of number and digit for the CNAB 400 records and segment P. When the bank issues
// the slip and the number is all zeros, the digit is a plain "0" and not one calculated from the
// zeros and the wallet.
TNossoNumeroRemessa TBancoBradesco::NossoNumeroEDigitoRemessa(TTitulo &titulo) {
  const QString &nn = titulo.NossoNumero();
  if (Cedente().ResponEmissao == TResponEmissao::tbBancoEmite && somenteZeros(nn))
    return {zeros(11), QStringLiteral("0")};
  // An empty number is not put through the calculation either; its digit is "0".
  return {nn, nn.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(titulo)};
}

// Printed form of the number. Wallet 09 and number 00000001234 sum 4*2 + 3*3 + 2*4 + 1*5 + 9*7 =
// 93, remainder 5, digit 11 - 5 = 6: "09/00000001234-6".
QString TBancoBradesco::MontarCampoNossoNumero(TTitulo &titulo) {
  return titulo.Carteira() + QLatin1Char('/') + titulo.NossoNumero() + QLatin1Char('-') +
         CalcularDigitoVerificador(titulo);
}

// Appends the type 1 record, then type 2 when there are further message lines, then type 7 when
// the guarantor has a name. The order matters, since each number is taken from the list as the
// entry before left it.
void TBancoBradesco::GerarRegistroTransacao400(TTitulo &t, RegistrosRemessa &remessa) {
  const TCedente &c = Cedente();
  const TNossoNumeroRemessa nn = NossoNumeroEDigitoRemessa(t);
  const double multa = percentualMulta(t);
  const TSacadoAvalista &avalista = t.Sacado.SacadoAvalista;
  // Columns 335-394 have two uses. If the guarantor's document has digits they hold 15 of
  // document, 2 blanks and 43 of name, 60 in all; otherwise they hold the first message line,
  // padded to the same 60.
  const QString cnpjAvalista = digitsOnly(avalista.CNPJCPF);
  const QString campoAvalista = cnpjAvalista.isEmpty() ? padRight(linhaMensagem(t, 0), 60)
                                                       : zeroFill(cnpjAvalista, 15) + blanks(2) +
                                                             padRight(avalista.NomeAvalista, 43);
  // The flag in column 66 tests PercentualMulta itself, which is positive for a fixed fine as
  // well; the value beside it, in 67-70, is the converted percentage.
  const QString comMulta = t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
  // The size is read while the record is being built, before it joins the list, so size + 1 is its
  // own position. With the header alone in the list this is record 2.
  remessa.append(CnabRecord()
                     .text(QStringLiteral("1"))                                       // 1
                     .zeros(19)                                                       // 2-20
                     .text(QStringLiteral("0"))                                       // 21
                     .num(t.Carteira(), 3)                                            // 22-24
                     .num(digitsOnly(c.Agencia()), 5)                                 // 25-29
                     .num(digitsOnly(c.Conta()), 7)                                   // 30-36
                     .num(c.ContaDigito.trimmed(), 1)                                 // 37
                     .alpha(t.SeuNumero, 25)                                          // 38-62
                     .text(QStringLiteral("000"))                                     // 63-65
                     .text(comMulta)                                                  // 66
                     .num(scaledRounded(multa), 4)                                    // 67-70
                     .num(nn.NossoNumero, 11)                                         // 71-81
                     .alpha(nn.Digito, 1)                                             // 82
                     .num(t.ValorDescontoAntDia.cents(), 10)                          // 83-92
                     .alpha(CodigoCarteiraEnvio(t), 1)                                // 93
                     .blanks(1)                                                       // 94
                     .blanks(10)                                                      // 95-104
                     .blanks(1)                                                       // 105
                     .text(QStringLiteral("2"))                                       // 106
                     .blanks(2)                                                       // 107-108
                     .alpha(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), 2) // 109-110
                     .alpha(t.NumeroDocumento, 10)                                    // 111-120
                     .alpha(dateText(t.Vencimento(), kDdmmyy), 6)                     // 121-126
                     .num(t.ValorDocumento().cents(), 13)                             // 127-139
                     .zeros(8)                                                        // 140-147
                     .alpha(DefineEspecieDoc(t), 2)                                   // 148-149
                     .text(QStringLiteral("N"))                                       // 150
                     .alpha(dateText(t.DataDocumento, kDdmmyy), 6)                    // 151-156
                     .alpha(CodigoInstrucoesRemessa(t), 4)                            // 157-160
                     .num(scaledRounded(t.ValorMoraJuros), 13)                        // 161-173
                     .alpha(ddmmyyDesde2000(t.DataDesconto), 6)                       // 174-179
                     .num(t.ValorDesconto.cents(), 13)                                // 180-192
                     .num(t.ValorIOF.cents(), 13)                                     // 193-205
                     .num(t.ValorAbatimento.cents(), 13)                              // 206-218
                     .alpha(CodigoTipoPessoaSacado(t), 2)                             // 219-220
                     .num(digitsOnly(t.Sacado.CNPJCPF), 14)                           // 221-234
                     .alpha(t.Sacado.NomeSacado, 40)                                  // 235-274
                     .alpha(enderecoSacado(t.Sacado), 40)                             // 275-314
                     .alpha(t.Sacado.Mensagem, 12)                                    // 315-326
                     .alpha(t.Sacado.CEP, 8)                                          // 327-334
                     .alpha(campoAvalista, 60)                                        // 335-394
                     .num(remessa.size() + 1, 6)                                      // 395-400
                     .upper());
  // Read again after the append: if type 1 was record 2, the messages are 3 and the guarantor 4,
  // or 3 when there are no messages.
  const QString mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()) + 1);
  // An empty result must stay out of the list, because an empty entry would count as a record and
  // shift the numbers after it.
  if (!mensagens.isEmpty())
    remessa.append(mensagens);
  // This test is on the name, the one for campoAvalista on the document, so a guarantor with a
  // name and no document gets a type 7 record while columns 335-394 still carry the message.
  if (!avalista.NomeAvalista.isEmpty())
    remessa.append(registroAvalista400(t, static_cast<int>(remessa.size()) + 1));
}

// Type 2: message lines 2 to 5 and the second and third discounts, when there are such lines.
QString TBancoBradesco::MontaInstrucoesCNAB400(TTitulo &t, int numeroRegistro) {
  // The first line belongs to the type 1 record, so one line alone needs no type 2. The second and
  // third discounts depend on this test as well, for they have no other place in the CNAB 400
  // records written here.
  if (t.Mensagem.size() <= 1)
    return QString();
  const TCedente &c = Cedente();
  const TNossoNumeroRemessa nn = NossoNumeroEDigitoRemessa(t);
  // Indices 1 to 4 are the second to fifth lines; those the title lacks become blanks, and lines
  // after the fifth are not sent. Columns 367-394 repeat wallet, agency, account and number, which
  // tie this record to its title.
  return CnabRecord()
      .text(QStringLiteral("2"))                       // 1
      .alpha(linhaMensagem(t, 1), 80)                  // 2-81
      .alpha(linhaMensagem(t, 2), 80)                  // 82-161
      .alpha(linhaMensagem(t, 3), 80)                  // 162-241
      .alpha(linhaMensagem(t, 4), 80)                  // 242-321
      .alpha(dateOrZeros(t.DataDesconto2, kDdmmyy), 6) // 322-327
      .num(t.ValorDesconto2.cents(), 13)               // 328-340
      .alpha(dateOrZeros(t.DataDesconto3, kDdmmyy), 6) // 341-346
      .num(t.ValorDesconto3.cents(), 13)               // 347-359
      .blanks(7)                                       // 360-366
      .num(t.Carteira(), 3)                            // 367-369
      .num(c.Agencia(), 5)                             // 370-374
      .num(c.Conta(), 7)                               // 375-381
      .alpha(c.ContaDigito, 1)                         // 382
      .num(nn.NossoNumero, 11)                         // 383-393
      .alpha(nn.Digito, 1)                             // 394
      .num(numeroRegistro, 6)                          // 395-400
      .str();
}

// Type 7: the guarantor's address.
QString TBancoBradesco::registroAvalista400(TTitulo &t, int numeroRegistro) {
  const TCedente &c = Cedente();
  const TSacadoAvalista &a = t.Sacado.SacadoAvalista;
  const TNossoNumeroRemessa nn = NossoNumeroEDigitoRemessa(t);
  // The trim matters when the parts are empty: joining three empty strings leaves two spaces,
  // which become an empty text again.
  const QString endereco =
      QStringList{a.Logradouro, a.Numero, a.Bairro}.join(QLatin1Char(' ')).trimmed();
  // Columns 367 to 400 follow the layout of the type 2 record, so a change to the title's
  // identification concerns both. The CEP is filled with zeros on the right: "01310" goes out as
  // "01310000".
  return CnabRecord()
      .text(QStringLiteral("7"))                              // 1
      .alpha(endereco, 45)                                    // 2-46
      .text(padRight(digitsOnly(a.CEP), 8, QLatin1Char('0'))) // 47-54
      .alpha(a.Cidade, 20)                                    // 55-74
      .alpha(a.UF, 2)                                         // 75-76
      .blanks(290)                                            // 77-366
      .num(t.Carteira(), 3)                                   // 367-369
      .num(digitsOnly(c.Agencia()), 5)                        // 370-374
      .num(c.Conta(), 7)                                      // 375-381
      .alpha(c.ContaDigito, 1)                                // 382
      .num(nn.NossoNumero, 11)                                // 383-393
      .alpha(nn.Digito, 1)                                    // 394
      .num(numeroRegistro, 6)                                 // 395-400
      .str();
}

// Segments P and Q, and R with second/third discounts or a fine. They are numbered on from the
// segments already in the batch: numbering by list position times 2 or 3 would repeat numbers
// when titles with and without segment R are mixed; for a uniform list both agree.
QString TBancoBradesco::GerarRegistroTransacao240(TTitulo &t) {
  // Numbers follow from the count before this title. Starting at 0, a title with segment R takes
  // 1, 2 and 3 and leaves QtdRegsLote at 3; a next one without R takes 4 and 5 and leaves it at 5.
  const int primeiro = QtdRegsLote;
  QStringList segmentos{segmentoP(t, primeiro + 1), segmentoQ(t, primeiro + 2)};
  if (temSegmentoR(t))
    segmentos.append(segmentoR(t, primeiro + 3));
  // Moved on once, after the segments are built, by the number really written. The titles of a
  // batch must therefore be generated in file order, and calling this twice for a title uses up
  // numbers twice.
  QtdRegsLote += static_cast<int>(segmentos.size());
  return segmentos.join(kQuebraLinha);
}

// Carries the title itself: account, number, dates, amounts and instructions. inicioSegmento240
// writes the first 17 columns, so the fields here start at 18 and must add up to 223 to end at
// 240.
QString TBancoBradesco::segmentoP(TTitulo &t, int numero) {
  const TCedente &c = Cedente();
  const TNossoNumeroRemessa nn = NossoNumeroEDigitoRemessa(t);
  // Protest needs both a date and a positive number of days. If either is missing, column 221 is
  // "3" and the days are 0, so the code and the days cannot contradict each other.
  const bool protesto = t.DataProtesto() != 0 && t.DiasDeProtesto() > 0;
  // The comparison is strict, so the days in 225-227 are at least 1 when column 224 is "1": due on
  // the 10th and written off on the 25th gives 15. A DataBaixa on or before the due date gives "2"
  // and 0.
  const bool baixa = t.DataBaixa > t.Vencimento();
  const bool juros = t.ValorMoraJuros > 0;
  // A default Currency is zero, so this asks for a positive discount; otherwise columns 151-165
  // are zeros, as 127-141 are for interest that is not positive.
  const bool desconto = t.ValorDesconto > base::Currency();
  // Columns 196-220 fall back to NumeroDocumento when the title has no SeuNumero, so the field
  // identifies the title as long as one of the two is set.
  return inicioSegmento240(numero, QLatin1Char('P'), t)
      .num(digitsOnly(c.Agencia()), 5)                                             // 18-22
      .alpha(c.AgenciaDigito.isEmpty() ? QStringLiteral("0") : c.AgenciaDigito, 1) // 23
      .num(c.Conta(), 12)                                                          // 24-35
      .num(c.ContaDigito, 1)                                                       // 36
      .blanks(1)                                                                   // 37
      .num(t.Carteira(), 3)                                                        // 38-40
      .text(QStringLiteral("00000"))                                               // 41-45
      .num(nn.NossoNumero, 11)                                                     // 46-56
      .alpha(nn.Digito, 1)                                                         // 57
      .alpha(CodigoCaracTitulo(t), 1)                                              // 58
      .text(QStringLiteral("11"))                                                  // 59-60
      .alpha(CodigoEmissaoBoleto(), 1)                                             // 61
      .alpha(CodigoEmissaoBoleto(), 1)                                             // 62
      .alpha(t.NumeroDocumento, 15)                                                // 63-77
      .alpha(dateText(t.Vencimento(), kDdmmyyyy), 8)                               // 78-85
      .num(t.ValorDocumento().cents(), 15)                                         // 86-100
      .text(QStringLiteral("00000"))                                               // 101-105
      .text(QStringLiteral("0"))                                                   // 106
      .alpha(DefineEspecieDoc(t), 2)                                               // 107-108
      .alpha(CodigoAceiteAN(t), 1)                                                 // 109
      .alpha(dateText(t.DataDocumento, kDdmmyyyy), 8)                              // 110-117
      .alpha(CodigoMoraRemessa(t), 1)                                              // 118
      .alpha(DataMoraJurosRemessa(t, kDdmmyyyy), 8)                                // 119-126
      .num(juros ? scaledRounded(t.ValorMoraJuros) : 0, 15)                        // 127-141
      .alpha(CodigoDescontoRemessa(t), 1)                                          // 142
      .alpha(DefineDataDesconto(t, kDdmmyyyy), 8)                                  // 143-150
      .num(desconto ? t.ValorDesconto.cents() : 0, 15)                             // 151-165
      .num(t.ValorIOF.cents(), 15)                                                 // 166-180
      .num(t.ValorAbatimento.cents(), 15)                                          // 181-195
      .alpha(t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero, 25)          // 196-220
      .alpha(protesto ? CodigoTipoDiasProtesto(t) : QStringLiteral("3"), 1)        // 221
      .num(protesto ? t.DiasDeProtesto() : 0, 2)                                   // 222-223
      .text(baixa ? QStringLiteral("1") : QStringLiteral("2"))                     // 224
      .num(baixa ? daysBetween(t.Vencimento(), t.DataBaixa) : 0, 3)                // 225-227
      .text(QStringLiteral("09"))                                                  // 228-229
      .zeros(10)                                                                   // 230-239
      .blanks(1)                                                                   // 240
      .str();
}

// Carries the payer and his guarantor. It directly follows the segment P of the same title, with
// the next number, and holds no nosso número of its own, so the pair must not be separated.
QString TBancoBradesco::segmentoQ(TTitulo &t, int numero) {
  const TSacado &s = t.Sacado;
  // Anyone who is not pJuridica is sent as "1" in column 18, including a payer whose kind is not
  // set. The CEP goes as one number of eight digits.
  return inicioSegmento240(numero, QLatin1Char('Q'), t)
      .text(s.Pessoa == TPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")) // 18
      .num(digitsOnly(s.CNPJCPF), 15)                                                   // 19-33
      .alpha(s.NomeSacado, 40)                                                          // 34-73
      .alpha(enderecoSacado(s), 40)                                                     // 74-113
      .alpha(s.Bairro, 15)                                                              // 114-128
      .num(digitsOnly(s.CEP), 8)                                                        // 129-136
      .alpha(s.Cidade, 15)                                                              // 137-151
      .alpha(s.UF, 2)                                                                   // 152-153
      .text(QStringLiteral("0"))                                                        // 154
      .alpha(padRight(s.SacadoAvalista.CNPJCPF, 15, QLatin1Char('0')), 15)              // 155-169
      .alpha(s.SacadoAvalista.NomeAvalista, 40)                                         // 170-209
      .text(QStringLiteral("000"))                                                      // 210-212
      .blanks(20)                                                                       // 213-232
      .blanks(8)                                                                        // 233-240
      .str();
}

// Reached when temSegmentoR holds, which a fine alone or a further discount alone can cause.
// Either half may therefore have nothing to send, yet all columns are still written.
QString TBancoBradesco::segmentoR(TTitulo &t, int numero) {
  // Without a fine the value in 75-89 is 0. With one it is a percentage even if the title has a
  // fixed amount, since percentualMulta converts it just as for the type 1 record of CNAB 400.
  const bool multa = t.PercentualMulta > 0;
  // The second and third discounts arrive as one text written without a width, so it has to be
  // exactly 48 columns long, 18 to 65, or the fine and everything after it would move.
  return inicioSegmento240(numero, QLatin1Char('R'), t)
      .text(descontos2e3SegmentoR(t))                         // 18-65
      .alpha(CodigoMultaRemessa(t), 1)                        // 66
      .alpha(DataMultaRemessa(t, kDdmmyyyy), 8)               // 67-74
      .num(multa ? scaledRounded(percentualMulta(t)) : 0, 15) // 75-89
      .blanks(10)                                             // 90-99
      .blanks(28)                                             // 100-127
      .zeros(8)                                               // 128-135
      .blanks(4)                                              // 136-139
      .blanks(40)                                             // 140-179
      .blanks(20)                                             // 180-199
      .zeros(8)                                               // 200-207
      .zeros(3)                                               // 208-210
      .zeros(5)                                               // 211-215
      .blanks(1)                                              // 216
      .zeros(12)                                              // 217-228
      .blanks(2)                                              // 229-230
      .text(QStringLiteral("3"))                              // 231
      .blanks(9)                                              // 232-240
      .str();
}

} // namespace tarvio::boleto
