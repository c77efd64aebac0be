/*
 * Exercises the Santander bank class through the engine: printed fields, check digits, barcodes,
 * and remittance files in the CNAB 400 and CNAB 240 layouts. The fixture fills in one beneficiary,
 * tests add titles to the shared `motor`, and the generated records are compared with literal text
 * or with figures from the separate `febraban` helpers. Titles pile up in `motor` in the order
 * they were added, so the record indexes in the checks depend on that order and on how many
 * records each title produces. Slices use `mid`, which counts from zero, one less than the layout
 * position. The last test runs the command-line utility as a separate process instead of using the
 * fixture.
 */
#include "boleto/engine/banks/Santander.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "boleto/engine/BankTable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Free field: "9", beneficiary code (7), nosso número (12) with its digit, "0", wallet "101".
QString campoLivreSantander(const QString &nossoNumeroComDigito) {
  // The parts add up to 25 characters: 1 + 7 + 13 + 1 + 3. The padding matters for version "V1",
  // where the number arrives without its digit: 42 becomes "0000000000042", still 13 wide.
  // `rightJustified` does not cut, so a longer argument would lengthen the field and fail the
  // comparison.
  return "9"
         "1234567" +
         nossoNumeroComDigito.rightJustified(13, QLatin1Char('0')) +
         "0"
         "101";
}

// Binds the common bank setup to Santander and hides `BancoTest::remessa` with a version that also
// checks the form of the file. Tests that call `motor.GerarRemessa` directly bypass those checks
// and have to make their own.
class SantanderTest : public BancoTest {
protected:
  SantanderTest() : BancoTest(TTipoCobranca::cobSantander, QTime(9, 15, 0)) {
    // Given without leading zeros on purpose: the identity test expects `Conta()` to return it
    // padded to eleven digits.
    motor.Cedente.setConta(QStringLiteral("13000123"));
    motor.Cedente.CodigoCedente = QStringLiteral("1234567");
    // Same wallet that `titulo` passes and that `campoLivreSantander` ends in; the three must
    // change together.
    motor.Cedente.Modalidade = QStringLiteral("101");
  }

  // Adds a title to `motor` and returns a reference to it. Callers may keep the reference while
  // adding more titles, as the test of several titles does with `b`, so the list must not move its
  // existing titles. The due date and the default amount show up in the expected records as
  // "200325" or "20032025" and "15000".
  TTitulo &titulo(const QString &nn, Currency valor = Currency::fromInt(150)) {
    return novoTitulo(motor, "101", nn, EncodeDate(2025, 3, 20), valor);
  }

  // Every remittance of these tests is in upper case, of records of its layout's width; CNAB 400
  // records are numbered.
  QStringList remessa(int numero = 1) {
    const QStringList r = BancoTest::remessa(numero);
    EXPECT_TRUE(emMaiusculas(r));
    // Only CNAB 400 carries a sequence number at the end of each record. CNAB 240 numbers its
    // segments inside the batch, so here just the width is checked and the tests look at the
    // numbering themselves.
    if (motor.LayoutRemessa == TLayoutRemessa::c400) {
      EXPECT_TRUE(cnab400(r));
    } else {
      EXPECT_TRUE(larguraFixa(r, 240));
    }
    return r;
  }
};

} // namespace

TEST_F(SantanderTest, LayoutIdentityAndPrintedFields) {
  const TBancoClass &b = motor.Banco.BancoClass();
  ASSERT_NE(dynamic_cast<const TBancoSantander *>(&b), nullptr);
  EXPECT_EQ(tipoCobrancaDoBanco(33), TTipoCobranca::cobSantander);
  EXPECT_EQ(b.Numero, 33);
  EXPECT_EQ(b.Digito, 7);
  EXPECT_EQ(b.Nome, "BANCO SANTANDER");
  EXPECT_EQ(b.DensidadeGravacao, "0");
  EXPECT_EQ(b.ModuloMultiplicadorInicial, 0);
  EXPECT_EQ(b.ModuloMultiplicadorFinal, 9);
  // The accepted codes end at 6, which is the boundary the `setCodigoMora` checks further down
  // rely on: 6 passes and 7 throws.
  EXPECT_EQ(b.CodigosMoraAceitos, "123456");
  EXPECT_EQ(motor.Cedente.Conta(), "00013000123");
  TTitulo &t = titulo("123");
  // Agency, its digit, a slash, then the beneficiary code rather than the account.
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "1234-5/1234567");
  EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "101");
}

// The same number can get a different digit in each layout, because CNAB 400 sends only the last
// seven digits and computes the digit over them. Worked for 123, with weights 2, 3, 4 from the
// right: 6 + 6 + 4 = 16, remainder 5 by 11, and 11 - 5 = 6.
TEST_F(SantanderTest, NossoNumeroDigitByLayout) {
  struct Case {
    TLayoutRemessa layout;
    const char *nn, *impresso;
  } cases[] = {
      {TLayoutRemessa::c400, "123", "000000000123 6"},
      {TLayoutRemessa::c400, "6789012", "000006789012 1"}, // the seven digits of the remittance
      {TLayoutRemessa::c240, "123456789012", "123456789012 3"}, // the whole number
      {TLayoutRemessa::c240, "1", "000000000001 9"},
  };
  for (const Case &c : cases) {
    // The layout must be set before the number is printed, since the digit is calculated from the
    // engine's current layout and not from anything kept for the case.
    motor.LayoutRemessa = c.layout;
    TTitulo &t = titulo(QString::fromLatin1(c.nn));
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t), c.impresso) << c.nn;
    const QString digitos =
        c.layout == TLayoutRemessa::c400 ? t.NossoNumero().right(7) : t.NossoNumero();
    // Compares against a second implementation of modulo 11, so the literals above and the
    // engine's calculation are confirmed independently.
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t),
              QString::number(febraban::modulo11(digitos)));
  }
  // The engine's web-service version "V1" prints the number without its digit.
  motor.Configuracoes.WebService.VersaoDF = QStringLiteral("V1");
  // The loop never clears the list, so index 0 is still the first case's title, 123.
  EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(motor.ListadeBoletos[0]), "000000000123");
}

TEST_F(SantanderTest, OldWalletsPrintUnderTheirCurrentNumbers) {
  // The old codes 5, 4 and 6 map to 101, 102 and 201, with or without leading zeros. A code with
  // no counterpart, such as 9, is only padded to three digits.
  struct Case {
    const char *carteira, *impressa;
  } cases[] = {{"5", "101"}, {"004", "102"}, {"6", "201"}, {"101", "101"}, {"9", "009"}};
  for (const Case &c : cases) {
    TTitulo &t = novoTitulo(motor, QString::fromLatin1(c.carteira), "1", EncodeDate(2025, 3, 20),
                            Currency::fromInt(1));
    // The result is dropped, but the call stays ahead of the wallet check: the test covers the
    // wallet as it reads once the nosso número has been built.
    motor.Banco.MontarCampoNossoNumero(t);
    EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), c.impressa) << c.carteira;
  }
}

TEST_F(SantanderTest, BarcodesAndDigitableLinesFollowFebraban) {
  // The dates 21 and 22 February 2025 lie on either side of the restart of the due date factor,
  // from 9999 back to 1000. The other cases cover an amount of zero, one cent, large amounts and a
  // title with no due date.
  struct Case {
    TLayoutRemessa layout;
    const char *versao, *nn;
    TDateTime vencimento;
    const char *valor;
  } cases[] = {{TLayoutRemessa::c400, "1.2", "123", EncodeDate(2025, 3, 20), "150.00"},
               {TLayoutRemessa::c400, "1.2", "6789012", EncodeDate(2025, 2, 22), "0.01"},
               {TLayoutRemessa::c240, "1.2", "123456789012", EncodeDate(2030, 1, 31), "98765.43"},
               {TLayoutRemessa::c400, "V1", "42", EncodeDate(2025, 2, 21), "0"},
               {TLayoutRemessa::c240, "1.2", "7", tarvio::base::kZeroDate, "1234567.89"}};
  for (const Case &c : cases) {
    motor.LayoutRemessa = c.layout;
    motor.Configuracoes.WebService.VersaoDF = QString::fromLatin1(c.versao);
    const Currency valor = Currency::fromText(QString::fromLatin1(c.valor));
    TTitulo &t = titulo(QString::fromLatin1(c.nn), valor);
    t.setVencimento(c.vencimento);
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    const QString nn = t.NossoNumero();
    // The digit is recomputed here instead of being read from the engine, so a wrong digit in the
    // barcode cannot confirm itself.
    const QString digito =
        QString::number(febraban::modulo11(c.layout == TLayoutRemessa::c400 ? nn.right(7) : nn));
    const QString impresso = QString::fromLatin1(c.versao) == "V1" ? nn : nn + digito;
    // A zero date becomes an invalid `QDate`, which tells the checker that the title has no due
    // date.
    const QDate vencimento = c.vencimento ? qdate(c.vencimento) : QDate();
    // The amount is passed in cents. `raw()` holds ten-thousandths, so 98765.43 is 987654300, and
    // dividing by 100 gives 9876543.
    EXPECT_TRUE(febraban::codigoBarrasValido(barras, 33, vencimento, valor.raw() / 100,
                                             campoLivreSantander(impresso)));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
}

TEST_F(SantanderTest, NossoNumeroAndCodeErrors) {
  TTitulo &t = titulo("1");
  // Thirteen digits, one more than the limit named in the message.
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("1234567890123")); }),
            "Tamanho Máximo do Nosso Número é: 12");
  EXPECT_THROW(t.setCodigoMora(QStringLiteral("7")), tarvio::base::Exception);
  EXPECT_NO_THROW(t.setCodigoMora(QStringLiteral("6")));
}

TEST_F(SantanderTest, RequiredBeneficiaryData) {
  titulo("1");
  conferirDadosObrigatorios([&] { motor.GerarRemessa(1); }, DigitoAgencia::exigido);
  // The refusals must come before anything is written: even an empty or partial file left in the
  // folder fails this check.
  EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST_F(SantanderTest, Cnab400FileOfSeveralTitles) {
  titulo("123");
  TTitulo &b = titulo("2", Currency::fromText("80.50"));
  b.NumeroDocumento = QStringLiteral("1234B");
  b.PercentualMulta = 2;
  b.ValorMoraJuros = 0.05;
  // Set as a date, five days after the due date of 20 March; the record carries it as the day
  // count "05".
  b.setDataProtesto(EncodeDate(2025, 3, 25));
  TTitulo &c = titulo("3", Currency::fromInt(10));
  c.Sacado.Logradouro = QStringLiteral("Avenida São João");
  c.Sacado.Numero = QStringLiteral("1000");
  c.Sacado.Bairro = QStringLiteral("Consolação");
  c.Sacado.Pessoa = TPessoa::pJuridica;
  c.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  // A fixed name; the raw bytes are read from the path that `GerarRemessa` returns, because the
  // size check below must include the line ends.
  motor.NomeArqRemessa = QStringLiteral("1234.txt");
  const QByteArray bytes = conteudo(motor.GerarRemessa(1));
  // Three titles give two records each, plus header and trailer: 8 records of 400 characters and a
  // CR LF, 3216 bytes.
  EXPECT_EQ(bytes.size(), 8 * 402);
  const QStringList r = registros(bytes);
  ASSERT_EQ(r.size(), 8);
  EXPECT_TRUE(cnab400(r));
  // Types 1 and 2 alternate between header and trailer, so the title at index k, from zero, has
  // its type 1 record at `1 + 2 * k`.
  for (int i = 0; i < r.size(); ++i)
    EXPECT_EQ(r[i].left(1), i == 0 ? "0" : i == 7 ? "9" : i % 2 == 1 ? "1" : "2") << i;
  // Without a transmission code (the system sets none) its fields hold zeros.
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA       " + QString(20, '0') +
                      QStringLiteral("COMERCIO TARVIO LTDA").leftJustified(30) +
                      "033SANTANDER      100325" + QString(16, '0') + QString(275, ' ') +
                      "000000001");

  // Title a, field by field.
  const QString esperado = QStringLiteral("102") + "11222333000181" + QString(20, '0') // 1-37
                           + QString(25, ' ') + "0000123" + "6"             // 38-70 nosso número
                           + "000000" + " " + "0" + "0000" + "00"           // 71-84 no fine
                           + QString(13, '0') + QString(4, ' ') + "000000"  // 85-107
                           + "5" + "01" + "1234A     " + "200325"           // 108-126
                           + "0000000015000" + "033" + "12345" + "01" + "N" // 127-150
                           + "010325" + "00" + "00" + QString(13, '0')      // 151-173
                           + "000000" + QString(39, '0')                    // 174-218
                           + "01" + "00011144477735"                        // 219-234 payer
                           + QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
                           QStringLiteral("RUA DAS ACACIAS 45").leftJustified(40) +
                           QStringLiteral("CENTRO").leftJustified(12) + "01310100" +
                           QStringLiteral("SAO PAULO").leftJustified(15) + "SP" + QString(30, ' ') +
                           " I34" + QString(6, ' ') + "00" + " " + "000002";
  EXPECT_EQ(r[1], esperado);
  EXPECT_EQ(r[2], "2" + QString(16, ' ') + QString(20, '0') + QString(10, ' ') + "01" +
                      QString(50, ' ') + "02" + QString(50, ' ') + "02" + QString(50, ' ') +
                      QString(179, ' ') + "I34" + QString(9, ' ') + "000003");

  // Title b: protest five days after the due date with no instructions, fine and interest.
  EXPECT_EQ(r[3].mid(77, 5), "40200");
  // Two instruction codes of two digits each: the protest takes the first place and the second
  // stays "00".
  EXPECT_EQ(r[3].mid(156, 4), "0600");
  EXPECT_EQ(r[3].mid(160, 13), "0000000000005");
  EXPECT_EQ(r[3].mid(391, 2), "05");
  // Generating the file writes the protest instruction back into the title, so a title is not left
  // as the caller set it.
  EXPECT_EQ(b.Instrucao1, "06");
  // Title c: accents removed from the remittance text.
  EXPECT_EQ(r[5].mid(218, 16), "0211222333000181");
  // Street and number share 40 columns and the district has 12, so "CONSOLACAO" gets two trailing
  // spaces.
  EXPECT_EQ(r[5].mid(274, 52),
            QStringLiteral("AVENIDA SAO JOAO 1000").leftJustified(40) + "CONSOLACAO  ");
  // Trailer: records including itself, and the total of the file's titles (240.50).
  EXPECT_EQ(r[7], "9000008"
                  "0000000024050" +
                      QString(374, '0') + "000008");
}

TEST_F(SantanderTest, Cnab400TrailerTotalsOnlyItsOwnFile) {
  titulo("1");
  EXPECT_EQ(remessa()[3].left(20), "9000004"
                                   "0000000015000");
  // The same engine writes the same title again. A total or record count carried over from the
  // first file would show here, for instance as 30000 instead of 15000.
  EXPECT_EQ(remessa()[3].left(20), "9000004"
                                   "0000000015000");
}

// The 40 characters compared are wallet code (1), occurrence (2), document (10), due date (6),
// amount (13), bank (3) and agency (5). The agency "12345" is sent only with code "5"; the other
// codes in the table send zeros. Old wallet numbers must give the same text as their current ones.
TEST_F(SantanderTest, Cnab400WalletCodeAndCollectingAgency) {
  struct Case {
    const char *carteira;
    TResponEmissao emissao;
    const char *codigoEAgencia;
  } cases[] = {{"101", TResponEmissao::tbCliEmite,
                "5"
                "01"
                "1234A     200325000000001500003312345"},
               {"005", TResponEmissao::tbCliEmite,
                "5"
                "01"
                "1234A     200325000000001500003312345"},
               {"101", TResponEmissao::tbBancoEmite,
                "1"
                "01"
                "1234A     200325000000001500003300000"},
               {"102", TResponEmissao::tbCliEmite,
                "4"
                "01"
                "1234A     200325000000001500003300000"},
               {"004", TResponEmissao::tbCliEmite,
                "4"
                "01"
                "1234A     200325000000001500003300000"},
               {"201", TResponEmissao::tbCliEmite,
                "6"
                "01"
                "1234A     200325000000001500003300000"},
               {"006", TResponEmissao::tbCliEmite,
                "6"
                "01"
                "1234A     200325000000001500003300000"}};
  for (const Case &c : cases) {
    // Without clearing, `remessa()[1]` would keep showing the first case's title and the later
    // cases would not be tested.
    motor.ListadeBoletos.Clear();
    motor.Cedente.ResponEmissao = c.emissao;
    novoTitulo(motor, QString::fromLatin1(c.carteira), "1", EncodeDate(2025, 3, 20),
               Currency::fromInt(150));
    EXPECT_EQ(remessa()[1].mid(107, 40), c.codigoEAgencia) << c.carteira;
  }
}

TEST_F(SantanderTest, Cnab400ProtestInstruction) {
  // A protest with no instruction puts "06" in the first place. If that place is taken, "06" goes
  // to the second, as in "0206". If "06" is already in the second, it is not repeated and the
  // first stays "00". With zero days, no protest instruction is added.
  struct Case {
    const char *i1, *i2;
    int dias;
    const char *instrucoes, *diasProtesto;
  } cases[] = {{"", "", 5, "0600", "05"},
               {"02", "", 5, "0206", "05"},
               {"", "06", 7, "0006", "07"},
               {"07", "", 0, "0700", "00"}};
  for (const Case &c : cases) {
    TTitulo &t = titulo("1");
    t.Instrucao1 = QString::fromLatin1(c.i1);
    t.Instrucao2 = QString::fromLatin1(c.i2);
    t.setDiasDeProtesto(c.dias);
  }
  // All four titles go into one file, after the loop, and case i is read from record `1 + 2 * i`.
  const QStringList r = remessa();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r[1 + 2 * i].mid(156, 4), cases[i].instrucoes) << i;
    EXPECT_EQ(r[1 + 2 * i].mid(391, 2), cases[i].diasProtesto) << i;
  }
}

TEST_F(SantanderTest, PixKeyAddsRecordEightAndSegmentY) {
  motor.Cedente.PIX.TipoChavePIX = TTipoChavePIX::tchCNPJ;
  motor.Cedente.PIX.Chave = QStringLiteral("11222333000181");
  TTitulo &t = titulo("1");
  t.QrCode.txId = QStringLiteral("tx123");
  const QStringList r = remessa();
  // Header, records 1 and 2 of the title, the Pix record 8, and the trailer. The extra record
  // takes its own sequence number and is included in the trailer's count.
  ASSERT_EQ(r.size(), 5);
  EXPECT_EQ(r[3], "8"
                  "03"
                  "00"
                  "2"
                  "0000000015000"
                  "00000"
                  "0000000015000"
                  "00000"
                  "2" +
                      QStringLiteral("11222333000181").leftJustified(77) +
                      QStringLiteral("TX123").leftJustified(35) + QString(239, ' ') + "000004");
  EXPECT_EQ(r[4].left(7), "9000005");

  // The same engine and title are reused, so this also shows that switching the layout between
  // files takes effect.
  motor.LayoutRemessa = TLayoutRemessa::c240;
  const QStringList s = remessa();
  ASSERT_EQ(s.size(), 8);
  EXPECT_EQ(s[4], "0330001300003Y 0103" + QString(61, ' ') + "2" +
                      QStringLiteral("11222333000181").leftJustified(77) +
                      QStringLiteral("TX123").leftJustified(35) + QString(47, ' '));
  // Segment Y took number 3, so S moves on to 4. There is no segment R because the title has no
  // fine.
  EXPECT_EQ(s[5].mid(8, 6), "00004S");
  EXPECT_TRUE(trailers240(s));
}

TEST_F(SantanderTest, Cnab240FileWithFine) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  motor.Cedente.CodigoTransmissao = QStringLiteral("1234567");
  TTitulo &t = titulo("123");
  t.PercentualMulta = 2;
  // The file number 7 must appear in both headers, with six digits in the file header and eight in
  // the batch header.
  const QStringList r = remessa(7);
  ASSERT_EQ(r.size(), 8);
  // The seven-digit transmission code is aligned right in a 15-column field, padded with spaces
  // and not zeros.
  const QString transmissao = QString(8, ' ') + "1234567";
  const QString nome = QStringLiteral("COMERCIO TARVIO LTDA").leftJustified(30);
  EXPECT_EQ(r[0], "03300000" + QString(8, ' ') + "2" + "011222333000181" + transmissao +
                      QString(25, ' ') + nome +
                      QStringLiteral("BANCO SANTANDER").leftJustified(30) + QString(10, ' ') + "1" +
                      "10032025" + QString(6, ' ') + "000007" + "040" + QString(74, ' '));
  EXPECT_EQ(r[1], "03300011R01  030 2"
                  "011222333000181" +
                      QString(20, ' ') + transmissao + QString(5, ' ') + nome + QString(80, ' ') +
                      "00000007" + "10032025" + QString(41, ' '));
  EXPECT_EQ(r[2], "0330001300001P 01"
                  "1234"
                  "5"
                  "013000123"
                  "4"
                  "013000123"
                  "4"
                  "  "
                  "0000000001236"
                  "1"
                  "2"
                  "1"
                  "  " +
                      QStringLiteral("1234A").leftJustified(15) +
                      "20032025"
                      "000000000015000"
                      "0000"
                      "0"
                      " "
                      "02"
                      "N"
                      "01032025"
                      "3"
                      "00000000" +
                      QString(15, '0') +
                      "0"
                      "00000000" +
                      QString(45, '0') + QString(25, ' ') +
                      "0002"
                      "0"
                      "00"
                      "00" +
                      QString(11, ' '));
  EXPECT_EQ(r[3], "0330001300002Q 01"
                  "1"
                  "000011144477735" +
                      QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
                      QStringLiteral("RUA DAS ACACIAS 45 ").leftJustified(40) +
                      QStringLiteral("CENTRO").leftJustified(15) +
                      "01310"
                      "100" +
                      QStringLiteral("SAO PAULO").leftJustified(15) +
                      "SP"
                      "0" +
                      QString(15, '0') + QString(40, ' ') + QString(12, '0') + QString(19, ' '));
  // Fine type "2" is a percentage, with 2 written as 200 in two decimals. No fine date was set, so
  // the date is zeros.
  EXPECT_EQ(r[4], "0330001300003R 01"
                  "0" +
                      QString(23, '0') + "0" + QString(23, '0') +
                      "2"
                      "00000000"
                      "000000000000200" +
                      QString(151, ' '));
  EXPECT_EQ(r[5], "0330001300004S 01"
                  "2" +
                      QString(222, ' '));
  // The batch trailer counts 6 records: the 8 of the file less the file header and file trailer.
  EXPECT_EQ(r[6], "03300015" + QString(9, ' ') + "000006" + QString(217, ' '));
  EXPECT_EQ(r[7], "03399999" + QString(9, ' ') +
                      "000001"
                      "000008" +
                      QString(211, ' '));
}

TEST_F(SantanderTest, Cnab240NumbersSegmentsThroughTheBatch) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  titulo("1").PercentualMulta = 2;
  titulo("2");
  titulo("3").OcorrenciaOriginal.Tipo = TTipoOcorrencia::toRemessaBaixar;
  for (int vez = 0; vez < 2; ++vez) { // counters start from zero for every file
    const QStringList r = remessa();
    // Two headers, eight segments and two trailers. The fine gives title 1 the segments P, Q, R
    // and S; title 2 has no R; title 3 is a write-off request and sends only P, with movement code
    // "02".
    ASSERT_EQ(r.size(), 12);
    const char *segmentos[] = {"00001P 01", "00002Q 01", "00003R 01", "00004S 01",
                               "00005P 01", "00006Q 01", "00007S 01", "00008P 02"};
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(r[2 + i].mid(8, 9), segmentos[i]) << i;
    EXPECT_TRUE(trailers240(r));
  }
}

TEST_F(SantanderTest, Cnab240ProtestAndWriteOffField) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  // The field reads as protest code (1), days (2) and write-off code (1), so "1052" is code 1, 5
  // days, write-off 2. With no first instruction the code follows the kind of days: 1 for calendar
  // days, 2 for working days. An instruction of 9 is kept, while 6 ends up as 1. Zero days give
  // "000" even though an instruction is present. An empty second instruction gives 2.
  struct Case {
    const char *i1, *i2;
    int dias;
    TTipoDiasIntrucao tipo;
    const char *campo;
  } cases[] = {{"", "", 5, TTipoDiasIntrucao::diCorridos, "1052"},
               {"", "", 5, TTipoDiasIntrucao::diUteis, "2052"},
               {"9", "1", 5, TTipoDiasIntrucao::diCorridos, "9051"},
               {"6", "3", 10, TTipoDiasIntrucao::diCorridos, "1103"},
               {"1", "", 0, TTipoDiasIntrucao::diCorridos, "0002"}};
  for (const Case &c : cases) {
    TTitulo &t = titulo("1");
    t.Instrucao1 = QString::fromLatin1(c.i1);
    t.Instrucao2 = QString::fromLatin1(c.i2);
    t.setTipoDiasProtesto(c.tipo);
    t.setDiasDeProtesto(c.dias);
  }
  const QStringList r = remessa();
  // Each title here produces P, Q and S, so the P segments are three records apart, starting at
  // index 2.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(r[2 + 3 * i].mid(220, 4), cases[i].campo) << i;
}

TEST_F(SantanderTest, Cnab240InterestDiscountAndWriteOff) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo &porDia = titulo("1");
  porDia.ValorMoraJuros = 0.05;
  porDia.DataMoraJuros = EncodeDate(2025, 3, 21);
  porDia.ValorDesconto = Currency::fromInt(5);
  porDia.DataDesconto = EncodeDate(2025, 3, 15);
  porDia.DataBaixa = EncodeDate(2025, 4, 19);
  TTitulo &mensal = titulo("2");
  mensal.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  mensal.ValorMoraJuros = 2.5;
  TTitulo &quase = titulo("3");
  quase.ValorMoraJuros = 0.009; // nothing once cut to cents: no date, no amount
  const QStringList r = remessa();
  // Interest first, then discount, each as a code, a date and a 15-digit amount in cents: 0.05
  // becomes 5 and 5.00 becomes 500.
  EXPECT_EQ(r[2].mid(117, 48), "1"
                               "21032025"
                               "000000000000005"
                               "1"
                               "15032025"
                               "000000000000500");
  // The write-off date is sent as days after the due date: 20 March to 19 April is 30.
  EXPECT_EQ(r[2].mid(224, 3), "030");
  // A monthly rate changes the code to "2" and 2.5 is written as 250. No interest date was set, so
  // zeros are sent.
  EXPECT_EQ(r[5].mid(117, 24), "2"
                               "00000000"
                               "000000000000250");
  EXPECT_EQ(r[8].mid(117, 24), "3"
                               "00000000"
                               "000000000000000");
}

TEST_F(SantanderTest, Cnab240RefusesUnknownCodesBeforeWriting) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  motor.NomeArqRemessa = QStringLiteral("1234.txt");
  TTitulo &t = titulo("1");
  // The second case restores a valid document type, so only the write-off code can be the reason
  // for its error.
  struct Case {
    const char *especie, *instrucao2, *erro;
  } cases[] = {{"XX", "", "Espécie de documento informada incorretamente!"},
               {"DM", "5", "Código de Baixa/Devolução informado incorretamente!"}};
  for (const Case &c : cases) {
    t.EspecieDoc = QString::fromLatin1(c.especie);
    t.Instrucao2 = QString::fromLatin1(c.instrucao2);
    EXPECT_EQ(mensagemErro([&] { motor.GerarRemessa(1); }), QString::fromUtf8(c.erro));
    // The name was fixed beforehand, so this looks at the exact path a written file would have
    // had.
    EXPECT_FALSE(QFile::exists(QDir(root.path()).filePath("1234.txt")));
  }
  // A type may be given as letters, in either case, or directly as its number: "nd" gives 98 and
  // "02" stays 02.
  struct Especie {
    const char *especie, *codigo;
  } especies[] = {{"DM", "02"}, {"02", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                  {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"nd", "98"}};
  for (const Especie &e : especies) {
    t.EspecieDoc = QString::fromLatin1(e.especie);
    EXPECT_EQ(motor.Banco.BancoClass().DefineEspecieDoc(t), e.codigo) << e.especie;
  }
}

TEST_F(SantanderTest, Cnab240MessagesFillSegmentsRAndS) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo &t = titulo("1");
  t.PercentualMulta = 2;
  t.MultaValorFixo = true;
  t.DataMulta = EncodeDate(2025, 3, 21);
  t.Mensagem = QStringList{"um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito"};
  const QStringList r = remessa();
  // A fixed-value fine has type "1" instead of "2", and the date set on the title follows it.
  EXPECT_EQ(r[4].mid(65, 9), "121032025");
  EXPECT_EQ(r[4].mid(99, 80), QStringLiteral("UM").leftJustified(40) + "DOIS" + QString(36, ' '));
  // Messages are split in order: the first two lines go to segment R and the next five fill 200
  // columns of segment S, 40 each. The comparison stops after the fifth.
  QString linhas;
  for (const char *linha : {"TRES", "QUATRO", "CINCO", "SEIS", "SETE"})
    linhas += QString::fromLatin1(linha).leftJustified(40);
  EXPECT_EQ(r[5].mid(18, 200), linhas);
}

TEST(TarvioUtilBoletoSantander, PrintsTitlesAndWritesTheRemittance) {
  tarvio::testing::TempRoot pasta;
  QStringList linhas;
  // The helper's `ASSERT` checks return only from the helper itself. This wrapper stops the test
  // as well, so the indexing below does not run on an empty list.
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("santander.ini", pasta.path(), linhas));
  ASSERT_GE(linhas.size(), 12);
  EXPECT_EQ(linhas[0], "NossoNumero: 000000000123 6");
  const QString barras = valorImpresso(linhas[1]);
  EXPECT_TRUE(febraban::codigoBarrasValido(barras, 33, QDate(2025, 3, 20), 15000,
                                           campoLivreSantander("0000000001236")));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[4], "NossoNumero: 000006789012 1");
  EXPECT_EQ(linhas[8], "NossoNumero: 000000000001 9");
  EXPECT_EQ(linhas[11], "Remessa: " + QDir(pasta.path()).filePath("1234.txt"));
  const QStringList r = registros(conteudo(QDir(pasta.path()).filePath("1234.txt")));
  ASSERT_EQ(r.size(), 8);
  EXPECT_EQ(r[1].mid(156, 4), "0600");
  EXPECT_EQ(r[3].mid(62, 8), "67890121"); // last seven digits and their digit
  EXPECT_EQ(r[3].mid(77, 5), "40200");
  EXPECT_EQ(r[5].mid(107, 1), "4");
  // Accented text in the fixture must survive the utility's reading and arrive without accents.
  EXPECT_EQ(r[5].mid(234, 40), QStringLiteral("JOSE DA CONCEICAO").leftJustified(40));
  EXPECT_EQ(r[7].left(20), "9000008"
                           "0000000024050");
}
