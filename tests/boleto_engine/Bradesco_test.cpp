/*
 * Tests the Bradesco rules through the engine: the nosso número check digit, the barcode with its
 * digitable line, and remittance files in the CNAB 400 and CNAB 240 layouts. The fixture supplies
 * the shared beneficiary and a clock fixed at 2025-03-10 14:30:05; the tests add titles, generate
 * a remittance and compare records by column. Two local helpers work out the check digit and the
 * barcode's free field without the engine, so expected values do not come from the code being
 * tested. Offsets passed to mid() count from 0, while the column ranges in the comments count from
 * 1.
 */
#include "boleto/engine/banks/Bradesco.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Bradesco's published rule, worked out here on its own: modulo 11 with weights 2 to 7 from the
// right over wallet (2) and nosso número (11); remainder 0 is "0", 1 is "P", else 11 - remainder.
QString digitoBradesco(const QString &carteira, const QString &nossoNumero) {
  const QString digits = carteira + nossoNumero;
  int soma = 0;
  // Walks from the last digit, and i % 6 makes the weights repeat as 2 to 7. For 09/00000000002
  // only two digits count: 2 * 2 + 9 * 7 = 67, remainder 1, so the digit is "P".
  for (int i = 0; i < digits.size(); ++i)
    soma += digits[digits.size() - 1 - i].digitValue() * (2 + i % 6);
  const int resto = soma % 11;
  if (resto == 0)
    return QStringLiteral("0");
  // Remainder 1 would give 10, which does not fit in one character, hence the letter; remainders 2
  // to 10 give 9 down to 1.
  return resto == 1 ? QStringLiteral("P") : QString::number(11 - resto);
}

// Free field: agency (4), wallet (2), nosso número (11), account (7), "0".
QString campoLivreBradesco(const QString &agencia, const QString &carteira, const QString &nn,
                           const QString &conta) {
  // The wallet is not padded, so callers must pass two digits for the result to be 25 long. Agency
  // 1234, wallet 09, number 2 and account 98765 give 1234090000000000200987650.
  return agencia.rightJustified(4, '0') + carteira + nn.rightJustified(11, '0') +
         conta.rightJustified(7, '0') + QStringLiteral("0");
}

class BradescoTest : public BancoTest {
protected:
  BradescoTest() : BancoTest(TTipoCobranca::cobBradesco) {}
};

} // namespace

TEST_F(BradescoTest, NossoNumeroDigitOverWalletAndNumber) {
  // The cases reach the three outcomes of the rule: 09/7 sums to 77, remainder 0, digit 0; 09/2
  // sums to 67, remainder 1, digit P; 09/3 sums to 69, remainder 3, digit 8.
  struct Case {
    const char *carteira, *nn, *digito;
  } cases[] = {{"09", "1", "1"}, {"09", "2", "P"},     {"09", "7", "0"}, {"06", "98765432101", "P"},
               {"06", "1", "0"}, {"26", "12345", "3"}, {"9", "3", "8"}}; // wallet 9 is stored as 09
  for (const Case &c : cases) {
    TTitulo &t = motor.CriarTituloNaLista();
    t.setCarteira(QString::fromLatin1(c.carteira));
    t.setNossoNumero(QString::fromLatin1(c.nn));
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t), c.digito) << c.carteira << "/" << c.nn;
    // The helper gets the stored wallet and number, already zero-filled, because it does no
    // padding itself.
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t),
              digitoBradesco(t.Carteira(), t.NossoNumero()));
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t),
              t.Carteira() + "/" + t.NossoNumero() + "-" + c.digito);
  }
}

TEST_F(BradescoTest, BarcodesAndDigitableLinesFollowFebraban) {
  // The dates 2025-02-21 and 2025-02-22 straddle the point where FEBRABAN's four-digit due date
  // factor reaches 9999 and starts again at 1000. The last case has no due date, and another has a
  // zero amount.
  struct Case {
    const char *carteira, *nn;
    TDateTime vencimento;
    const char *valor;
  } cases[] = {{"09", "1", EncodeDate(2025, 3, 20), "150.00"},
               {"09", "2", EncodeDate(2025, 2, 22), "0.01"},
               {"06", "98765432101", EncodeDate(2030, 1, 31), "98765.43"},
               {"26", "12345", EncodeDate(2025, 2, 21), "0"},
               {"19", "4242", tarvio::base::kZeroDate, "1234567.89"}};
  for (const Case &c : cases) {
    TTitulo &t = novoTitulo(motor, QString::fromLatin1(c.carteira), QString::fromLatin1(c.nn),
                            c.vencimento, Currency::fromText(QString::fromLatin1(c.valor)));
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    // A zero date means no due date and is passed to the checker as a null QDate instead of being
    // converted.
    const QDate vencimento = c.vencimento ? qdate(c.vencimento) : QDate();
    // raw() counts ten-thousandths, so dividing by 100 gives cents: 150.00 is 1500000 raw and
    // 15000 cents. Agency and account repeat what preencherCedente sets.
    EXPECT_TRUE(febraban::codigoBarrasValido(
        barras, 237, vencimento, Currency::fromText(QString::fromLatin1(c.valor)).raw() / 100,
        campoLivreBradesco("1234", QString::fromLatin1(c.carteira), QString::fromLatin1(c.nn),
                           "98765")));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
}

TEST_F(BradescoTest, Cnab400FileOfSeveralTitles) {
  // The reference is read again at the end, after two more titles were added, so the list must not
  // move its titles when it grows.
  TTitulo &a = novoTitulo(motor, "09", "2", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  TTitulo &b = novoTitulo(motor, "09", "3", EncodeDate(2025, 4, 20), Currency::fromText("80.5"));
  b.NumeroDocumento = QStringLiteral("1234B");
  b.Sacado.NomeSacado = QStringLiteral("Uma razão social muito longa que passa dos quarenta");
  b.PercentualMulta = 2;
  b.ValorMoraJuros = 0.0533;
  // Five days after the due date of 20 April; the record carries that distance, not the date.
  b.setDataProtesto(EncodeDate(2025, 4, 25));
  TTitulo &c =
      novoTitulo(motor, "06", "98765432101", EncodeDate(2025, 5, 20), Currency::fromInt(10));
  c.Sacado.Pessoa = TPessoa::pJuridica;
  c.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  // One day before the fixed clock, so 090325 in the header shows that this field was used and not
  // the current date.
  motor.DataArquivo = EncodeDate(2025, 3, 9);
  const QStringList r = registros(conteudo(motor.GerarRemessa(7)));

  ASSERT_EQ(r.size(), 5);
  EXPECT_TRUE(cnab400(r));
  EXPECT_TRUE(emMaiusculas(r));
  // The beneficiary code 4567890 is zero-filled to 20, the name is padded to 30, and 277 blanks
  // bring the line to column 394. The last six columns hold the record's sequence number.
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA       00000000000004567890COMERCIO TARVIO LTDA          "
                  "237BRADESCO       090325        MX0000007" +
                      QString(277, ' ') + "000001");
  EXPECT_EQ(r[4], "9" + QString(393, ' ') + "000005");

  // Title a, field by field (Bradesco CNAB 400, record type 1).
  const QString esperado = QStringLiteral("1") + QString(19, '0') + "0" // 1-21
                           + "009" + "01234" + "0098765" + "4"     // 22-37 wallet, agency, account
                           + QString(25, ' ') + "000"              // 38-65 own number
                           + "0" + "0000"                          // 66-70 no fine
                           + "00000000002" + "P"                   // 71-82 nosso número, digit
                           + "0000000000" + "2" + QString(12, ' ') // 83-105
                           + "2" + "  " + "01"                     // 106-110 movement
                           + "1234A     " + "200325"               // 111-126
                           + "0000000015000" + "00000000" + "01" + "N" // 127-150
                           + "010325" + "0000" + QString(13, '0')      // 151-173
                           + "000000" + QString(39, '0')               // 174-218
                           + "01" + "00011144477735"                   // 219-234 payer
                           + QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
                           QStringLiteral("RUA DAS ACACIAS 45  CENTRO").leftJustified(40) +
                           QString(12, ' ') + "01310100" + QString(60, ' ') // 315-394
                           + "000002";
  // Comparing the whole record also catches a field that is right in itself but shifts the ones
  // after it.
  EXPECT_EQ(r[1], esperado);
  EXPECT_EQ(a.NossoNumero(), "00000000002");

  // Title b: fine, interest and protest in their places; the long name is cut.
  EXPECT_EQ(r[2].mid(65, 5), "20200");           // 66-70: fine code 2, 2.00 %
  // Instruction 06 is followed by the number of days, 25 April minus 20 April, as two digits.
  EXPECT_EQ(r[2].mid(156, 4), "0605");           // 157-160: protest after 5 days
  // 0.0533 is 5.33 cents, which rounds to 5.
  EXPECT_EQ(r[2].mid(160, 13), "0000000000005"); // 161-173: 0.0533 per day in cents
  EXPECT_EQ(r[2].mid(234, 40), "UMA RAZAO SOCIAL MUITO LONGA QUE PASSA D");
  EXPECT_EQ(r[2].mid(126, 13), "0000000008050");
  // Title c: company payer.
  EXPECT_EQ(r[3].mid(218, 16), "0211222333000181");
  // Here the digit is computed with wallet 06: the weighted sum is 254, which leaves remainder 1
  // and so "P".
  EXPECT_EQ(r[3].mid(70, 12), "98765432101P");
}

TEST_F(BradescoTest, Cnab400MessagesAndGuarantorAddRecords) {
  TTitulo &t = novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  // The type 2 record starts with the second message, so three texts need just one extra record
  // and the first is not repeated there.
  t.Mensagem = QStringList{"Primeira linha", "Segunda linha", "Terceira"};
  t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Ltda");
  t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  t.Sacado.SacadoAvalista.Logradouro = QStringLiteral("Av. Brasil");
  t.Sacado.SacadoAvalista.Numero = QStringLiteral("100");
  t.Sacado.SacadoAvalista.CEP = QStringLiteral("20040-0");
  const QStringList r = remessa();
  ASSERT_EQ(r.size(), 5);
  EXPECT_TRUE(cnab400(r));
  // Columns 335 to 394, blank for a title without guarantor, hold the document zero-filled to 15,
  // two blanks and the name padded to 43.
  EXPECT_EQ(r[1].mid(334, 60),
            "011222333000181  " + QStringLiteral("AVALISTA LTDA").leftJustified(43));
  EXPECT_EQ(r[2].left(1), "2");
  // The message and guarantor address records keep their lower case, unlike the title record,
  // where the guarantor's name comes out in capitals.
  EXPECT_EQ(r[2].mid(1, 80), QStringLiteral("Segunda linha").leftJustified(80));
  EXPECT_EQ(r[2].mid(81, 80), QStringLiteral("Terceira").leftJustified(80));
  // Columns 367 to 394 identify the title again: wallet in 3, agency in 5, account in 7 with its
  // digit, nosso número in 11 with its digit. For 09/1 the sum is 65, remainder 10, digit 1.
  EXPECT_EQ(r[2].mid(366, 28), "009012340098765400000000001" + digitoBradesco("09", "00000000001"));
  EXPECT_EQ(r[3].left(1), "7");
  EXPECT_EQ(r[3].mid(1, 45), QStringLiteral("Av. Brasil 100").leftJustified(45));
  EXPECT_EQ(r[3].mid(46, 8), "20040000"); // CEP digits filled on the right
}

TEST_F(BradescoTest, Cnab240WithFineHasSegmentsPQR) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo &t = novoTitulo(motor, "09", "2", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  t.PercentualMulta = 2;
  for (int vez = 0; vez < 2; ++vez) { // counters start from zero for every file
    const QStringList r = remessa(3);
    // File header, batch header, segments P, Q and R, batch trailer and file trailer. Without the
    // fine there would be no segment R.
    ASSERT_EQ(r.size(), 7);
    EXPECT_TRUE(larguraFixa(r, 240));
    EXPECT_EQ(r[0].left(8), "23700000");
    EXPECT_EQ(r[0].mid(32, 20), "00000000000000123456"); // convênio zero-filled to 20
    // DataArquivo is not set here, so date and time come from the fixed clock, 14:30:05 on 10
    // March.
    EXPECT_EQ(r[0].mid(143, 14), "10032025143005");
    EXPECT_EQ(r[0].mid(157, 14), "00000308406250"); // remittance, layout 084, density 06250
    EXPECT_EQ(r[0].mid(171, 69), QString(20, ' ') + "REMESSA-PRODUCAO    " + QString(29, ' '));
    EXPECT_EQ(r[1].left(17), "23700011R01  042 ");
    // Each start holds bank 237, batch 0001, record type 3, a five-digit number within the batch,
    // the segment letter, a blank and movement 01.
    struct Segmento {
      int linha;
      const char *inicio;
    } segmentos[] = {{2, "2370001300001P 01"}, {3, "2370001300002Q 01"}, {4, "2370001300003R 01"}};
    for (const Segmento &s : segmentos)
      EXPECT_EQ(r[s.linha].left(17), s.inicio);
    EXPECT_EQ(r[2].mid(45, 12), "00000000002P");               // 46-57
    EXPECT_EQ(r[2].mid(85, 15), "000000000015000");            // 86-100
    EXPECT_EQ(r[2].mid(106, 2), "02");                         // DM under CNAB 240
    // The fine counts from 21 March, the day after the due date, and 2 % is sent as 200 with two
    // implied decimals.
    EXPECT_EQ(r[4].mid(65, 24), "221032025000000000000200");   // fine code, date, 2.00 %
    EXPECT_EQ(r[5].left(23), "23700015         000005");       // batch trailer: 3 + 2
    EXPECT_EQ(r[6].left(29), "23799999         000001000007"); // file trailer: 3 + 4
  }
}

TEST_F(BradescoTest, Cnab240NumbersSegmentsThroughTheBatch) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  novoTitulo(motor, "09", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  novoTitulo(motor, "09", "2", EncodeDate(2025, 3, 20), Currency::fromInt(20));
  const QStringList r = remessa();
  // Two headers, segments P and Q for each of the two titles, and two trailers.
  ASSERT_EQ(r.size(), 8);
  const char *inicios[] = {"00001P", "00002Q", "00003P", "00004Q"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(r[2 + i].mid(8, 6), inicios[i]);
  EXPECT_TRUE(trailers240(r));

  // A title with segment R before one without: numbers go on, none repeats.
  motor.ListadeBoletos[0].PercentualMulta = 2;
  // The same titles are generated again, now with a fine on the first, which adds one segment R
  // and moves the second title's numbers up by one.
  const QStringList misto = remessa();
  ASSERT_EQ(misto.size(), 9);
  const char *seguidos[] = {"00001P", "00002Q", "00003R", "00004P", "00005Q"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(misto[2 + i].mid(8, 6), seguidos[i]);
  EXPECT_TRUE(trailers240(misto));
}

TEST_F(BradescoTest, BankIssuedTitleWithoutNumberSendsZeros) {
  motor.Cedente.ResponEmissao = TResponEmissao::tbBancoEmite;
  TTitulo &t = novoTitulo(motor, "09", "0", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  const TNossoNumeroRemessa nn = motor.Banco.BancoClass().NossoNumeroEDigitoRemessa(t);
  EXPECT_EQ(nn.NossoNumero, "00000000000");
  // This zero is a special case, not the usual rule: 09 with an all-zero number sums to 63,
  // remainder 8, which would give 3.
  EXPECT_EQ(nn.Digito, "0");
  // With a number of its own the title gets the computed digit again, although the bank still
  // issues it.
  t.setNossoNumero(QStringLiteral("2"));
  EXPECT_EQ(motor.Banco.BancoClass().NossoNumeroEDigitoRemessa(t).Digito, "P");
}

// Decomposed accents, a character beyond Latin-1 and a line break in the payer's texts leave
// every record of both formats at its exact width.
TEST_F(BradescoTest, PayerTextsOfAnyKindKeepEveryRecordAtItsWidth) {
  for (const TLayoutRemessa layout : {TLayoutRemessa::c400, TLayoutRemessa::c240}) {
    motor.LayoutRemessa = layout;
    // Without this the second file would also carry the title made for the first layout.
    motor.ListadeBoletos.Clear();
    TTitulo &t =
        boletotest::novoTitulo(motor, "09", "2", EncodeDate(2025, 3, 20), Currency::fromInt(150));
    t.Sacado.NomeSacado =
        QString::fromUtf16(u"Jose\u0301 Conceic\u0327a\u0303o \U0001F600 da Silva Pereira");
    t.Sacado.Logradouro = QString::fromUtf16(u"Rua das Ac\u0301acias 45\r\nFundos");
    t.Sacado.Bairro = QString::fromUtf16(u"Jardim \u4E2D");
    const int largura = layout == TLayoutRemessa::c400 ? 400 : 240;
    for (const QString &r : remessa()) {
      EXPECT_EQ(r.size(), largura) << r.toStdString();
      // A line break left in the payer's address would split the record for whoever reads the file
      // line by line.
      EXPECT_FALSE(r.contains(QLatin1Char('\n')));
    }
  }
}
