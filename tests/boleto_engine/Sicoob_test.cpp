/*
 * Checks the Sicoob layout of the boleto engine end to end: identity, nosso número digit, barcode,
 * digitable line, and remittance files in CNAB 240 and CNAB 400. Two helpers work out the check
 * digit and free field apart from the engine, so expected barcodes don't come from the code under
 * test. The fixture fills one shared motor with titles, and the tests then build a file and
 * compare slices of its records. Slices are zero-based while the layouts count columns from one,
 * so mid(117, 24) is columns 118-141. Some tests also read titles after the file is made, because
 * generation changes them.
 */
#include "boleto/engine/banks/Sicoob.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "TempDir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Sicoob's published rule, worked out here on its own: agency (4), beneficiary code (10) and
// nosso número (7) against the weights below, read from the left; 11 - (sum mod 11), with 10
// and 11 written as 0.
QString digitoSicoob(const QString &agencia, const QString &cedente, const QString &nn) {
  // One weight for each of the 4 + 10 + 7 = 21 digits, so the padding below must give exactly that
  // length. A longer argument would make the loop index past the end of this string.
  const QString pesos = QStringLiteral("319731973197319731973");
  // Padding on the left keeps each digit under its own weight. Agency 1234, code 4567890 and
  // number 1 become 1234 0004567890 0000001.
  const QString digits =
      agencia.rightJustified(4, '0') + cedente.rightJustified(10, '0') + nn.rightJustified(7, '0');
  int soma = 0;
  for (int i = 0; i < digits.size(); ++i)
    soma += digits[i].digitValue() * pesos[i].digitValue();
  // For 1234, 4567890 and 1 the sum is 258, remainder 5, digit 6. Number 3 gives 264, remainder 0,
  // so 11 is written as 0; number 7 gives 276, remainder 1, so 10 is written as 0 too.
  const int dv = 11 - soma % 11;
  return QString::number(dv >= 10 ? 0 : dv);
}

// Free field: wallet (1), agency (4), modality (2), beneficiary (7), nosso número (7), its digit,
// instalment (3).
QString campoLivreSicoob(const QString &carteira, const QString &modalidade, const QString &nn,
                         int parcela) {
  const QString nn7 = nn.rightJustified(7, '0');
  // Agency 1234 and beneficiary 4567890 are fixed here, so the result holds only while the motor
  // keeps those fixture values. The parts add up to the 25 digits of a free field: wallet 1,
  // modality 01, number 1 and instalment 1 give 1 1234 01 4567890 0000001 6 001.
  return carteira + "1234" + modalidade.rightJustified(2, '0') + "4567890" + nn7 +
         digitoSicoob("1234", "4567890", nn7) + QString::number(parcela).rightJustified(3, '0');
}

// Adds the Sicoob modality and a set of three sample titles to the common bank fixture. Both file
// tests share the sample, so changing a value in it changes expected records in both layouts.
class SicoobTest : public BancoTest {
protected:
  SicoobTest() : BancoTest(TTipoCobranca::cobBancoob) {
    // The modality is part of the free field and of the detail records. Tests that change it must
    // put 01 back before they compare with a text written for 01.
    motor.Cedente.Modalidade = QStringLiteral("01");
  }

  // One title with protest, interest and fine; one whose payer has accents, an 11-digit
  // document registered as a company, a message and instalment 3; one plain.
  void tresTitulos() {
    novoTitulo(motor, "1", "1", EncodeDate(2025, 3, 20), Currency::fromInt(150));
    TTitulo &b = novoTitulo(motor, "1", "7", EncodeDate(2025, 4, 20), Currency::fromText("80.5"));
    b.NumeroDocumento = QStringLiteral("1234B");
    b.Sacado.Pessoa = TPessoa::pJuridica;
    b.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    // Less than one cent on purpose, because the layouts keep different precision: CNAB 240 writes
    // it as 3 cents, CNAB 400 as 000333 with four decimals.
    b.ValorMoraJuros = 0.0333;
    b.DataMoraJuros = EncodeDate(2025, 4, 21);
    b.PercentualMulta = 3;
    b.DataMulta = EncodeDate(2025, 4, 21);
    // Five days after the due date of 20 April; the records carry this distance in days and not
    // the date itself.
    b.setDataProtesto(EncodeDate(2025, 4, 25));
    TTitulo &c = novoTitulo(motor, "3", "14", EncodeDate(2025, 5, 20), Currency::fromInt(10));
    c.NumeroDocumento = QStringLiteral("1234C");
    c.Parcela = 3;
    c.Sacado.Pessoa = TPessoa::pJuridica; // its document is a CPF all the same
    c.Sacado.Complemento = QStringLiteral("Apto 3");
    c.Sacado.Bairro = QStringLiteral("Jardim São João");
    // The first line has 41 characters, one more than a 40-column message cell, so it shows what
    // happens at the boundary.
    c.Mensagem = QStringList{"Pagável em qualquer cooperativa do Sicoob", "até 30 dias."};
  }
};

} // namespace

TEST_F(SicoobTest, IdentityAndAcceptedCodes) {
  EXPECT_EQ(motor.Banco.Numero(), 756);
  EXPECT_EQ(motor.Banco.Digito(), 0);
  EXPECT_EQ(motor.Banco.Nome(), "SICOOB");
  EXPECT_EQ(motor.Banco.TamanhoMaximoNossoNum(), 7);
  EXPECT_EQ(motor.Banco.TamanhoCarteira(), 1);
  EXPECT_EQ(motor.Banco.TamanhoConta(), 12);
  EXPECT_EQ(motor.Cedente.Conta(), "000000098765");
  TTitulo &t = motor.CriarTituloNaLista();
  t.setCodigoMora(QStringLiteral("0")); // exempt is a Sicoob code
  EXPECT_EQ(mensagemErro([&] { t.setCodigoMora(QStringLiteral("4")); }),
            "Código de Mora/Juros informado não é permitido para este banco!");
  // The wallet is one character wide for this bank, so a leading zero is dropped when it is set
  // and later comparisons with 1 or 3 still match.
  t.setCarteira(QStringLiteral("01"));
  EXPECT_EQ(t.Carteira(), "1");
}

TEST_F(SicoobTest, NossoNumeroDigitAndPrintedFields) {
  // The remainders named beside the cases belong to agency 1234 and code 4567890. With other
  // beneficiary data these numbers would no longer reach the special remainders 0, 1 and 10.
  struct Case {
    const char *nn, *digito;
  } cases[] = {{"1", "6"},       {"3", "0"},       // remainder 0
               {"7", "0"},                         // remainder 1
               {"14", "1"},                        // remainder 10
               {"9876543", "5"}, {"12.345", "0"}}; // only its digits count
  for (const Case &c : cases) {
    TTitulo &t = motor.CriarTituloNaLista();
    t.setCarteira(QStringLiteral("1"));
    t.setNossoNumero(QString::fromLatin1(c.nn));
    EXPECT_EQ(t.NossoNumero().size(), 7);
    // The digit is checked twice, against a literal and against the helper, so a mistake shared by
    // helper and engine would still show up in the literal.
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t), c.digito) << c.nn;
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t),
              digitoSicoob("1234", "4567890", t.NossoNumero()));
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t), t.NossoNumero() + "-" + c.digito);
    EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "1234/456789-0");
    EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "1");
  }
  // Short beneficiary data must be padded before weighting. Agency 0001 and code 0000123456
  // contribute 7 and 81, number 9876543 contributes 246; the sum 334 leaves 4, so the digit is 7.
  // This comes after the loop because the cases above need the original data.
  motor.Cedente.setAgencia(QStringLiteral("1"));
  motor.Cedente.CodigoCedente = QStringLiteral("123456");
  TTitulo &t = motor.CriarTituloNaLista();
  t.setNossoNumero(QStringLiteral("9876543"));
  EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t), digitoSicoob("1", "123456", "9876543"));
  // The last character of the code is printed after the dash as if it were its digit, and the
  // agency is shown with four places.
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "0001/12345-6");
}

TEST_F(SicoobTest, NossoNumeroLongerThanSevenDigitsIsRefused) {
  TTitulo &t = motor.CriarTituloNaLista();
  t.setNossoNumero(QStringLiteral("1234567"));
  EXPECT_EQ(t.NossoNumero(), "1234567");
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("12345678")); }),
            "Tamanho Máximo do Nosso Número é: 7");
  // A refused number must leave the earlier one in place, so the setter has to check the length
  // before it stores anything.
  EXPECT_EQ(t.NossoNumero(), "1234567");
}

TEST_F(SicoobTest, BarcodesAndDigitableLinesFollowFebraban) {
  // The dates sit on the edges of the FEBRABAN due date factor: 21 February 2025 is 9999, and the
  // next day starts again at 1000. The other edges are a title without a due date, a zero value, a
  // value of one cent, and modalities that are empty or have a single digit.
  struct Case {
    const char *carteira, *modalidade, *nn;
    int parcela;
    TDateTime vencimento;
    const char *valor;
  } cases[] = {{"1", "01", "1", 0, EncodeDate(2025, 3, 20), "150.00"},
               {"3", "01", "3", 2, EncodeDate(2025, 2, 22), "0.01"},
               {"1", "02", "9876543", 12, EncodeDate(2030, 1, 31), "98765.43"},
               {"3", "", "14", 1, EncodeDate(2025, 2, 21), "0"},
               {"1", "5", "7", 0, tarvio::base::kZeroDate, "1234567.89"}};
  for (const Case &c : cases) {
    // The modality belongs to the beneficiary and not to the title, so a barcode must be made
    // before the next case overwrites it.
    motor.Cedente.Modalidade = QString::fromLatin1(c.modalidade);
    const Currency valor = Currency::fromText(QString::fromLatin1(c.valor));
    TTitulo &t = novoTitulo(motor, QString::fromLatin1(c.carteira), QString::fromLatin1(c.nn),
                            c.vencimento, valor);
    t.Parcela = c.parcela;
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    // A zero date stands for no due date and is handed to the checker as an invalid QDate.
    // Converting it would give a real date and a wrong factor.
    const QDate vencimento = c.vencimento ? qdate(c.vencimento) : QDate();
    // The raw value counts ten-thousandths, so dividing by 100 gives cents: 150.00 is 1500000 raw
    // and 15000 cents. Instalment 0 is expected as 001, hence the lower bound of 1.
    EXPECT_TRUE(febraban::codigoBarrasValido(
        barras, 756, vencimento, valor.raw() / 100,
        campoLivreSicoob(QString::fromLatin1(c.carteira), QString::fromLatin1(c.modalidade),
                         QString::fromLatin1(c.nn), std::max(c.parcela, 1))));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
  // Worked out by hand for the first case.
  TTitulo &t = motor.ListadeBoletos[0];
  // The loop left the modality of its last case, 5, in the beneficiary. Without this line the
  // first title would get 05 in its free field.
  motor.Cedente.Modalidade = QStringLiteral("01");
  // Reads as bank 756, currency 9, general digit 4, factor 1026, value 0000015000, then the free
  // field. The factor is 1000 plus the 26 days from 22 February to 20 March 2025.
  EXPECT_EQ(motor.Banco.MontarCodigoBarras(t), "75694102600000150001123401456789000000016001");
  EXPECT_EQ(motor.Banco.MontarLinhaDigitavel(motor.Banco.MontarCodigoBarras(t), t),
            "75691.12340 01456.789005 00000.160010 4 10260000015000");
}

TEST_F(SicoobTest, OnlyWalletsOneAndThreeMakeABarcode) {
  // Covers a number outside the accepted pair, letters, and no wallet at all. The titles
  // themselves accept these values; the refusal comes when the barcode is built.
  for (const char *carteira : {"2", "9", "SR", ""}) {
    TTitulo &t = novoTitulo(motor, QString::fromLatin1(carteira), "1", EncodeDate(2025, 3, 20),
                            Currency::fromInt(10));
    EXPECT_EQ(mensagemErro([&] { motor.Banco.MontarCodigoBarras(t); }),
              "Carteira Inválida.\r\nUtilize \"1\" ou \"3\".")
        << carteira;
  }
}

TEST_F(SicoobTest, RequiredBeneficiaryData) {
  // A title is present in both rounds, so an empty list cannot be the reason for a refusal.
  novoTitulo(motor, "1", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  for (const TLayoutRemessa layout : {TLayoutRemessa::c400, TLayoutRemessa::c240}) {
    motor.LayoutRemessa = layout;
    conferirDadosObrigatorios([&] { motor.GerarRemessa(1); }, DigitoAgencia::exigido);
  }
  // Checked after both layouts have been tried: a refused remittance must not leave even an empty
  // or partial file in the output folder.
  EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST_F(SicoobTest, Cnab240FileOfSeveralTitles) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  tresTitulos();
  const QStringList r = registros(conteudo(motor.GerarRemessa(3)));

  // Fatal on purpose, since the fixed indexes below would run past the end of a shorter list.
  ASSERT_EQ(r.size(), 16); // 2 headers, 4 segments per title, 2 trailers
  EXPECT_TRUE(larguraFixa(r, 240));
  // Date and time come from the fixture's clock, 10 March 2025 at 14:30:05, and 000003 is the
  // number given to GerarRemessa. The batch header repeats that number with eight digits.
  EXPECT_EQ(r[0], "75600000" + QString(9, ' ') + "2" + "11222333000181" +
                      QStringLiteral("123456").leftJustified(20) + "0" + "1234" + "5" +
                      "000000098765" + "4" + "0" +
                      QStringLiteral("Comercio Tarvio Ltda").leftJustified(30) +
                      QStringLiteral("SICOOB").leftJustified(30) + QString(10, ' ') + "1" +
                      "10032025" + "143005" + "000003" + "081" + "00000" + QString(69, ' '));
  EXPECT_EQ(r[1], "75600011R01  040 2011222333000181" + QString(20, ' ') + "0" + "1234" + "5" +
                      "000000098765" + "4" + " " +
                      QStringLiteral("Comercio Tarvio Ltda").leftJustified(30) + QString(80, ' ') +
                      "00000003" + "10032025" + "00000000" + QString(33, ' '));
  const QString letras = QStringLiteral("PQRS");
  // The sequence runs on through the batch and does not restart with each title, while the letters
  // repeat every four records. Title k, counted from zero, therefore starts at r[2 + 4k]: r[2],
  // r[6] and r[10].
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(
        r[2 + i].left(17),
        QStringLiteral("75600013%1%2 01").arg(i + 1, 5, 10, QLatin1Char('0')).arg(letras[i % 4]));

  // Title a, segment P field by field.
  EXPECT_EQ(r[2], "7560001300001P 01" + QStringLiteral("0") + "1234" + "5" + "000000098765" + "4" +
                      " " + "0000000016" + "01" + "01" + "4" + QString(5, ' ') + "1" + "0" + " " +
                      "2" + "2" + QStringLiteral("1234A").leftJustified(15) + "20032025" +
                      "000000000015000" + "00000" + " " + "02" + "N" + "01032025" + "0" +
                      "00000000" + QString(15, '0') + "0" + "00000000" + QString(45, '0') +
                      QString(25, ' ') + "300" + "0" + "   " + "09" + "0000000000" + " ");
  // Title a, segments R and S: no discount, fine or message.
  EXPECT_EQ(r[4].mid(17), "000000000" + QString(15, '0') + "0" + QString(23, '0') + "0" +
                              QString(23, '0') + QString(110, ' ') + "00000000" + "000" + "00000" +
                              " " + QString(12, '0') + "  " + "0" + QString(9, ' '));
  // Without message lines segment S is still written, blank after its type, so that each title
  // keeps four records.
  EXPECT_EQ(r[5].mid(17), "3" + QString(222, ' '));

  // Title b: interest per day, protest after 5 calendar days, 3 % fine.
  const QString &pb = r[6];
  EXPECT_EQ(pb.mid(37, 10), "0000000070");
  EXPECT_EQ(pb.mid(117, 24), "121042025000000000000003"); // code, date, 0.0333 in cents
  // Code 1 counts calendar days, and 05 is the distance from 20 to 25 April.
  EXPECT_EQ(pb.mid(220, 3), "105");
  // Payer type 2 is followed by fifteen digits, so a 14-digit CNPJ gets one zero in front.
  EXPECT_EQ(r[7].mid(17, 16), "2011222333000181");
  EXPECT_EQ(r[8].mid(65, 24), "221042025000000000000300");
  // The sample sets an interest value but no code. After generation the title itself holds 1, the
  // same code that was written to segment P.
  EXPECT_EQ(motor.ListadeBoletos[1].CodigoMora(), "1");

  // Title c: instalment, wallet 3, payer kind from its 11 digits, accents removed, message.
  const QString &pc = r[10];
  // Ten columns hold number and digit, 14 and 1, then come two for instalment 03.
  EXPECT_EQ(pc.mid(37, 12), "000000014103");
  EXPECT_EQ(pc.mid(57, 1), "3");
  const QString &qc = r[11];
  // The sample registers this payer as a company, yet eleven digits must be sent as type 1, a
  // person. The title is corrected as well, which the check of Pessoa further down relies on.
  EXPECT_EQ(qc.mid(17, 16), "1000011144477735");
  EXPECT_EQ(qc.mid(33, 40), QStringLiteral("Jose da Conceicao").leftJustified(40));
  EXPECT_EQ(qc.mid(73, 40), QStringLiteral("Rua das Acacias 45 Apto 3").leftJustified(40));
  EXPECT_EQ(qc.mid(113, 15), "Jardim Sao Joao");
  EXPECT_EQ(qc.mid(128, 8), "01310100");
  EXPECT_EQ(qc.mid(136, 17), QStringLiteral("Sao Paulo").leftJustified(15) + "SP");
  EXPECT_EQ(qc.mid(153, 16), "0" + QString(15, '0')); // no guarantor
  EXPECT_EQ(motor.ListadeBoletos[2].Sacado.Pessoa, TPessoa::pFisica);
  // Message lines are joined without a separator and then cut into cells of 40. The last letter of
  // the first line moves into the second cell and stands directly before the next line.
  EXPECT_EQ(r[13].mid(17, 81), "3Pagavel em qualquer cooperativa do Sicoo" +
                                   QStringLiteral("bate 30 dias.").leftJustified(40));

  // Trailers: n = 4 entries (header and three titles).
  EXPECT_EQ(r[14], "75600015" + QString(9, ' ') + "000014" + "000003" + "00000000000024050" +
                       QString(69, '0') + QString(125, ' '));
  // Here 000016 counts all records of the file. The batch trailer counts 14, leaving out the file
  // header and this record, and its total is 15000 + 8050 + 1000 = 24050 cents.
  EXPECT_EQ(r[15],
            "75699999" + QString(9, ' ') + "000001" + "000016" + "000000" + QString(205, ' '));
}

TEST_F(SicoobTest, Cnab240CountersStartAgainForEveryFile) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  novoTitulo(motor, "1", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  novoTitulo(motor, "1", "2", EncodeDate(2025, 3, 20), Currency::fromInt(20));
  const QStringList primeira = remessa();
  ASSERT_EQ(primeira.size(), 12);
  EXPECT_EQ(primeira[9].mid(8, 6), "00008S");
  // The batch has 8 segments plus its header and trailer, so 10 records, then 2 titles and 30.00
  // in cents.
  EXPECT_EQ(primeira[10].mid(17, 29),
            "000010000002" + QStringLiteral("3000").rightJustified(17, '0'));
  EXPECT_EQ(primeira[11].mid(23, 6), "000012");
  // If a counter survived the first call, the second file would go on from 9 instead of 1.
  // Equality also needs the fixture's clock to stand still, because the header holds the time.
  EXPECT_EQ(remessa(), primeira);
}

TEST_F(SicoobTest, Cnab240InterestProtestAndFineCodes) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  using enum TCodigoNegativacao;
  struct Case {
    const char *nome;
    // Changes a fresh title before its segments are made, so no case inherits settings from the
    // one before.
    std::function<void(TTitulo &)> preparar;
    const char *juros;    // P 118-141
    const char *protesto; // P 221-223
    const char *multa;    // R 66-89
  } cases[] = {
      {"nothing", [](TTitulo &) {}, "000000000000000000000000", "300", "000000000000000000000000"},
      {"monthly rate",
       [](TTitulo &t) {
         // No interest date is set, so the date part stays zero; 2 % is written as 200 with two
         // decimals.
         t.ValorMoraJuros = 2;
         t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
       },
       "200000000000000000000200", "300", "000000000000000000000000"},
      {"code kept without interest", [](TTitulo &t) { t.setCodigoMora(QStringLiteral("1")); },
       "000000000000000000000000", "300", "000000000000000000000000"},
      {"fixed fine without date",
       [](TTitulo &t) {
         t.PercentualMulta = 12.5;
         // The amount 12.5 becomes 1250 cents under code 1. A percentage fine has code 2, as in
         // the file of several titles.
         t.MultaValorFixo = true;
       },
       "000000000000000000000000", "300", "100000000000000000001250"},
      {"business days",
       [](TTitulo &t) {
         t.CodigoNegativacao = cnProtestarUteis;
         t.setDiasDeProtesto(7);
       },
       "000000000000000000000000", "207", "000000000000000000000000"},
      {"negative registration",
       [](TTitulo &t) {
         t.CodigoNegativacao = cnNegativar;
         t.setDiasDeProtesto(4);
         // The days of negative registration win: 815 is code 8 with 15 days, and the 4 protest
         // days don't appear.
         t.setDiasDeNegativacao(15);
       },
       "000000000000000000000000", "815", "000000000000000000000000"},
      {"negative registration without its days",
       [](TTitulo &t) {
         t.CodigoNegativacao = cnNegativar;
         // Without its own days the record must say 300, no protest. Falling back to the 4 protest
         // days would order a protest nobody asked for.
         t.setDiasDeProtesto(4);
       },
       "000000000000000000000000", "300", "000000000000000000000000"},
  };
  for (const Case &c : cases) {
    TTitulo &t = novoTitulo(motor, "1", "1", EncodeDate(2025, 3, 20), Currency::fromInt(100));
    c.preparar(t);
    // Calls the record builder directly, so no file or header is involved. It returns the four
    // segments as one text, P first and R third.
    const QStringList segmentos = motor.Banco.GerarRegistroTransacao240(t).split("\r\n");
    ASSERT_EQ(segmentos.size(), 4) << c.nome;
    EXPECT_EQ(segmentos[0].mid(117, 24), c.juros) << c.nome;
    EXPECT_EQ(segmentos[0].mid(220, 3), c.protesto) << c.nome;
    EXPECT_EQ(segmentos[2].mid(65, 24), c.multa) << c.nome;
  }
}

TEST_F(SicoobTest, Cnab400FileOfSeveralTitles) {
  tresTitulos();
  // These changes come after the sample is filled and before the file is made. The spaces around
  // the message lines are there to be trimmed.
  motor.ListadeBoletos[1].PercentualMulta = 2;
  motor.ListadeBoletos[1].Mensagem = QStringList{" Não receber ", " após 30 dias "};
  const QStringList r = registros(conteudo(motor.GerarRemessa(7)));

  ASSERT_EQ(r.size(), 5);
  EXPECT_TRUE(cnab400(r));
  EXPECT_TRUE(emMaiusculas(r));
  // The beneficiary's name is aligned to the right here, unlike the other texts, and its code
  // takes nine digits.
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA" + QString(7, ' ') + "1234" + "5" + "004567890" +
                      QString(6, ' ') + QStringLiteral("COMERCIO TARVIO LTDA").rightJustified(30) +
                      QStringLiteral("756BANCOOBCED").leftJustified(18) + "100325" + "0000007" +
                      QString(287, ' ') + "000001");
  EXPECT_EQ(r[4], "9" + QString(393, ' ') + "000005");

  // Title a, a title as the system makes it, field by field.
  EXPECT_EQ(r[1], "1" + QStringLiteral("02") + "11222333000181" + "1234" + "5" + "00098765" + "4" +
                      "000000" + QString(25, ' ') + "000000000016" + "01" + "00" + QString(7, ' ') +
                      "000" + "0" + "00000" + "0" + "000000" + "    " + "2" + "01" + "01" +
                      "1234A     " + "200325" + "0000000015000" + "756" + "1234" + "5" + "01" +
                      "0" + "010325" + "00" + "00" + "000000" + "000000" + "2" + "000000" +
                      QString(13, '0') + "9" + QString(25, '0') + "01" + "00011144477735" +
                      QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
                      QStringLiteral("RUA DAS ACACIAS 45").leftJustified(37) +
                      QStringLiteral("CENTRO").leftJustified(15) + "01310100" +
                      QStringLiteral("SAO PAULO").leftJustified(15) + "SP" + QString(40, ' ') +
                      "00" + " " + "000002");

  // Title b: interest, fine, protest days and the trimmed message lines.
  const QString &b = r[2];
  EXPECT_EQ(b.mid(62, 12), "000000000070");
  // Two fields of six digits with four decimals each: interest 0.0333 as 000333 and a fine of 2 %
  // as 020000.
  EXPECT_EQ(b.mid(160, 12), "000333020000");
  EXPECT_EQ(b.mid(218, 16), "0211222333000181");
  // After trimming, the lines are joined with nothing between them. The 40 columns of text are
  // followed directly by the protest days, 05.
  EXPECT_EQ(b.mid(351, 42), QStringLiteral("NAO RECEBERAPOS 30 DIAS").leftJustified(40) + "05");
  // Title c: instalment and the accents of its payer.
  const QString &c = r[3];
  EXPECT_EQ(c.mid(62, 14), "00000000014103");
  EXPECT_EQ(c.mid(234, 40), QStringLiteral("JOSE DA CONCEICAO").leftJustified(40));
  EXPECT_EQ(c.mid(311, 15), "JARDIM SAO JOAO");
  // This layout has room for one 40-column message, so the 41st character and the whole second
  // line are lost.
  EXPECT_EQ(c.mid(351, 40), "PAGAVEL EM QUALQUER COOPERATIVA DO SICOO");
}

TEST_F(SicoobTest, Cnab400WithoutWalletIsRefused) {
  novoTitulo(motor, "", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  // The text differs from the barcode's refusal, which also names the accepted wallets, so this
  // shows that the check made for the file was the one reached.
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }), "Carteira Inválida.\r\n");
  EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST_F(SicoobTest, MovementAndDocumentKindCodesOfEachLayout) {
  using enum TTipoOcorrencia;
  // One layout object answers for both formats. It has to look at motor.LayoutRemessa on each
  // call, because the loop changes that setting behind this reference.
  TBancoClass &layout = motor.Banco.BancoClass();
  struct Movimento {
    TTipoOcorrencia tipo;
    // Some movements have a code of their own in one layout only. Cancelling a protest instruction
    // is 11 in CNAB 240 but 01 in CNAB 400, the same code as a registration.
    const char *c240, *c400;
  } movimentos[] = {{toRemessaRegistrar, "01", "01"},
                    {toRemessaDispensarJuros, "13", "11"},
                    {toRemessaAlterarDadosPagador, "23", "12"},
                    {toRemessaAlterarNumeroControle, "01", "08"},
                    {toRemessaCancelarInstrucaoProtesto, "11", "01"},
                    {toRemessaBaixaporPagtoDiretoCedente, "01", "34"},
                    {toRemessaAlterarOutrosDados, "31", "31"}};
  struct Especie {
    // An unknown kind becomes 99 in CNAB 240, but CNAB 400 returns the title's text unchanged.
    // CNAB 240 also ignores case: bdp gives 32.
    const char *especie, *c240, *c400;
  } especies[] = {{"DM", "02", "01"}, {"bdp", "32", "bdp"}, {"CPR", "99", "CPR"},
                  {"CS", "99", "04"}, {"DS", "04", "12"},   {"REC", "99", "REC"}};
  TTitulo &t = motor.CriarTituloNaLista();
  for (const TLayoutRemessa l : {TLayoutRemessa::c240, TLayoutRemessa::c400}) {
    motor.LayoutRemessa = l;
    const bool c240 = l == TLayoutRemessa::c240;
    for (const Movimento &m : movimentos)
      EXPECT_EQ(layout.TipoOcorrenciaToCodRemessa(m.tipo), c240 ? m.c240 : m.c400);
    for (const Especie &e : especies) {
      t.EspecieDoc = QString::fromLatin1(e.especie);
      EXPECT_EQ(layout.DefineEspecieDoc(t), c240 ? e.c240 : e.c400) << e.especie;
    }
  }
}

TEST(TarvioUtilSicoob, PrintsEachTitleAndWritesTheRemittance) {
  tarvio::testing::TempRoot pasta;
  QStringList linhas;
  // A fatal assertion inside the helper only leaves the helper, so this wrapper is needed to stop
  // the test before it reads lines that may not exist.
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("sicoob.ini", pasta.path(), linhas));
  ASSERT_GE(linhas.size(), 12);
  struct Titulo {
    int linha;
    const char *nossoNumero, *carteira;
    QDate vencimento;
    int64_t centavos;
    int parcela;
  } titulos[] = {{0, "0000001-6", "1", QDate(2025, 3, 20), 15000, 1},
                 {4, "0000007-0", "1", QDate(2025, 4, 20), 8050, 1},
                 {8, "0000014-1", "3", QDate(2025, 5, 20), 1000, 3}};
  for (const Titulo &t : titulos) {
    EXPECT_EQ(linhas[t.linha], QStringLiteral("NossoNumero: ") + t.nossoNumero);
    const QString barras = valorImpresso(linhas[t.linha + 1]);
    // Cuts the dash and the digit from the printed form, 0000001-6 to 0000001, because the free
    // field helper works out the digit again.
    const QString nn = QString::fromLatin1(t.nossoNumero).left(7);
    EXPECT_TRUE(febraban::codigoBarrasValido(barras, 756, t.vencimento, t.centavos,
                                             campoLivreSicoob(t.carteira, "01", nn, t.parcela)));
    EXPECT_EQ(linhas[t.linha + 2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  }
  ASSERT_TRUE(linhas[11].startsWith("Remessa: " + pasta.path() + "/cb"));
  const QStringList r = registros(conteudo(valorImpresso(linhas[11])));
  ASSERT_EQ(r.size(), 16);
  EXPECT_EQ(r[14].mid(17, 29), "000014000003" + QStringLiteral("24050").rightJustified(17, '0'));
}
