/*
 * Checks the Itaú rules of the boleto engine against values worked out separately: check digits,
 * barcodes, digitable lines and remittance records. Titles are added to the fixture's engine, a
 * remittance is generated, and its records are compared whole or by column slices. The same three
 * titles feed a CNAB 400 and a CNAB 240 test, so changing them moves expectations in both. Offsets
 * given to mid() count from zero, while the column ranges in trailing comments count from one. The
 * last test runs the command-line tool on an INI description and checks its printed lines and file
 * size.
 */
#include "boleto/engine/banks/Itau.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "base/Exception.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Itaú's DAC by its published rule, worked out on its own: modulo 10 with weights 2, 1, … from the
// right over wallet and nosso número, with agency and account in front for the wallets outside
// Itaú's list. The manual's example (agency 0057, account 12345, wallet 110, number 12345678)
// gives 8.
QString dacItau(const QString &agencia, const QString &conta, const QString &carteira,
                const QString &nossoNumero, bool comConta) {
  // For the manual's example the string is 00571234511012345678; its weighted digits add up to 72,
  // and 10 - 2 gives 8. The parts must arrive padded, since a zero dropped in the middle shifts
  // the weights of the digits to its left.
  const QString digits = (comConta ? agencia + conta : QString()) + carteira + nossoNumero;
  return QString::number(febraban::modulo10(digits));
}

// Free field: wallet (3), nosso número (8), DAC, agency (4), account (5), account digit, "000".
QString campoLivreItau(const QString &carteira, const QString &nn, const QString &dac) {
  // Agency, account and digit are fixed to those of the test beneficiary, so this fits only titles
  // issued with 1234/98765-4. The parts add up to 25 digits, which with the 19 before them fill
  // the 44 of the barcode.
  return carteira + nn + dac + QStringLiteral("1234") + QStringLiteral("98765") +
         QStringLiteral("4") + QStringLiteral("000");
}

class ItauTest : public BancoTest {
protected:
  ItauTest() : BancoTest(TTipoCobranca::cobItau) {}

  // Plain title; a protest after 5 days, interest and a fine; a company payer whose address
  // carries accents, in a wallet whose DAC leaves agency and account out.
  void tresTitulos() {
    // The amounts 150.00, 80.50 and 10.00 add up to the 240.50 expected in the CNAB 240 lot
    // trailer, and the order must stay because the tests address records by index.
    novoTitulo(motor, "109", "12345678", EncodeDate(2025, 3, 20), Currency::fromInt(150));
    TTitulo &b = novoTitulo(motor, "109", "2", EncodeDate(2025, 4, 20), Currency::fromText("80.5"));
    b.NumeroDocumento = QStringLiteral("1234B");
    b.PercentualMulta = 2;
    b.DataMulta = EncodeDate(2025, 4, 21);
    // An amount in reais, written as five cents in both layouts, whereas PercentualMulta is a
    // percentage here and becomes 200 with two implied decimals.
    b.ValorMoraJuros = 0.05;
    b.DataMoraJuros = EncodeDate(2025, 4, 21);
    b.setDiasDeProtesto(5);
    TTitulo &c = novoTitulo(motor, "112", "42", EncodeDate(2025, 5, 20), Currency::fromInt(10));
    c.NumeroDocumento = QStringLiteral("1234C");
    pagadorIndustria(c.Sacado);
  }
};

} // namespace

// Each digit is checked against a literal and against dacItau, so a mistake shared by helper and
// engine would still miss the literal. Wallet 109 with number 1 covers the zero case: the weighted
// sum is 60, a multiple of ten.
TEST_F(ItauTest, NossoNumeroDacByWallet) {
  struct Case {
    const char *agencia, *conta, *carteira, *nn;
    bool comConta;
    const char *dac;
  } cases[] = {
      {"0057", "12345", "110", "12345678", true, "8"}, // Itaú's manual
      {"1234", "98765", "109", "12345678", true, "4"},  {"1234", "98765", "109", "1", true, "0"},
      {"1234", "98765", "112", "12345678", false, "5"}, {"1234", "98765", "104", "42", false, "2"},
      {"1234", "98765", "175", "87654321", true, "9"},  {"1234", "98765", "157", "7", true, "6"}};
  for (const Case &c : cases) {
    // Every row sets agency and account, because the manual's row replaces those of the fixture
    // and they would otherwise carry over into the rows after it.
    motor.Cedente.setAgencia(QString::fromLatin1(c.agencia));
    motor.Cedente.setConta(QString::fromLatin1(c.conta));
    TTitulo &t = motor.CriarTituloNaLista();
    t.setCarteira(QString::fromLatin1(c.carteira));
    t.setNossoNumero(QString::fromLatin1(c.nn));
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t), c.dac) << c.carteira << "/" << c.nn;
    EXPECT_EQ(motor.Banco.CalcularDigitoVerificador(t),
              dacItau(c.agencia, c.conta, t.Carteira(), t.NossoNumero(), c.comConta));
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t),
              t.Carteira() + "/" + t.NossoNumero() + "-" + c.dac);
  }
}

// The due dates sit around the restart of the factor: 2025-02-21 is 9999, 2025-02-22 is 1000 and
// 2025-03-20 is 1026, while a zero date gives 0000. The amounts run from zero and one cent to more
// than a million.
TEST_F(ItauTest, BarcodesAndDigitableLinesFollowFebraban) {
  struct Case {
    const char *carteira, *nn;
    bool comConta;
    TDateTime vencimento;
    const char *valor;
  } cases[] = {{"109", "12345678", true, EncodeDate(2025, 3, 20), "150.00"},
               {"112", "42", false, EncodeDate(2025, 2, 22), "0.01"},
               {"175", "87654321", true, EncodeDate(2030, 1, 31), "98765.43"},
               {"104", "1", false, EncodeDate(2025, 2, 21), "0"},
               {"157", "7", true, tarvio::base::kZeroDate, "1234567.89"}};
  for (const Case &c : cases) {
    const Currency valor = Currency::fromText(QString::fromLatin1(c.valor));
    // Titles pile up in the engine's list during the loop, so index 0 still holds the first case
    // when the hand-worked barcode is compared at the end.
    TTitulo &t = novoTitulo(motor, QString::fromLatin1(c.carteira), QString::fromLatin1(c.nn),
                            c.vencimento, valor);
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    const QString dac = dacItau("1234", "98765", t.Carteira(), t.NossoNumero(), c.comConta);
    const QDate vencimento = c.vencimento ? qdate(c.vencimento) : QDate();
    // raw() counts ten-thousandths, so dividing by 100 leaves cents: 150.00 is 1500000 raw and
    // 15000 here.
    EXPECT_TRUE(febraban::codigoBarrasValido(barras, 341, vencimento, valor.raw() / 100,
                                             campoLivreItau(t.Carteira(), t.NossoNumero(), dac)));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
  // Worked out by hand from the FEBRABAN rules for the first case.
  EXPECT_EQ(motor.Banco.MontarCodigoBarras(motor.ListadeBoletos[0]),
            "34193102600000150001091234567841234987654000");
}

TEST_F(ItauTest, IdentityAndPrintedFields) {
  EXPECT_EQ(motor.Banco.Numero(), 341);
  EXPECT_EQ(motor.Banco.Digito(), 7);
  EXPECT_EQ(motor.Banco.Nome(), "BANCO ITAU SA");
  EXPECT_EQ(motor.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do BANCO ITAU SA");
  EXPECT_EQ(motor.Cedente.Agencia(), "1234");
  EXPECT_EQ(motor.Cedente.Conta(), "98765");
  // The setters normalise their input: wallet 9 is padded to three digits, and 12.345 loses its
  // point and is padded to eight.
  TTitulo &t = novoTitulo(motor, "9", "12.345", EncodeDate(2025, 3, 20), Currency::fromInt(1));
  EXPECT_EQ(t.Carteira(), "009");
  EXPECT_EQ(t.NossoNumero(), "00012345");
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "1234/98765-4");
  EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "009");
  t.setCodigoMora(QStringLiteral("9"));
  EXPECT_THROW(t.setCodigoMora(QStringLiteral("4")), tarvio::base::Exception);
}

TEST_F(ItauTest, RequiredDataAndNossoNumeroSize) {
  novoTitulo(motor, "109", "1", EncodeDate(2025, 3, 20), Currency::fromInt(1));
  motor.Cedente.AgenciaDigito.clear(); // optional at Itaú
  EXPECT_NO_THROW(remessa());
  conferirDadosObrigatorios([&] { remessa(); }, DigitoAgencia::opcional);
  TTitulo &t = motor.ListadeBoletos[0];
  t.setNossoNumero(QStringLiteral("99999999"));
  // Eight digits are the limit, so eight nines pass and a ninth digit throws; the refused call
  // leaves the previous number in the title.
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("123456789")); }),
            "Tamanho Máximo do Nosso Número é: 8");
  EXPECT_EQ(t.NossoNumero(), "99999999");
}

TEST_F(ItauTest, Cnab400FileOfSeveralTitles) {
  tresTitulos();
  // Set to the 9th although 100325 is expected, so a header that took DataArquivo would show
  // 090325 and fail.
  motor.DataArquivo = EncodeDate(2025, 3, 9); // Itaú's header carries today's date instead
  const QStringList r = registros(conteudo(motor.GerarRemessa(4)));

  // The size is asserted before any indexing, since a missing record would make r[5] reach past
  // the list. The fine record takes a sequence number of its own, which moves title c to 000005
  // and the trailer to 000006.
  ASSERT_EQ(r.size(), 6); // header, a, b, b's fine, c, trailer
  EXPECT_TRUE(cnab400(r));
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA       123400987654" + brancos(8) +
                      "COMERCIO TARVIO LTDA          341BANCO ITAU SA  100325" + brancos(294) +
                      "000001");
  EXPECT_EQ(r[5], "9" + brancos(393) + "000006");

  // Title a, field by field (Itaú CNAB 400, record type 1).
  const QString esperado = QStringLiteral("1") + "02" + "11222333000181"   // 1-17 beneficiary
                           + "1234" + "00" + "98765" + "4" + brancos(4)    // 18-33
                           + "0000" + brancos(25) + "12345678" + zeros(13) // 34-83
                           + "109" + brancos(21) + "I" + "01"              // 84-110
                           + "1234A     " + "200325" + "0000000015000"     // 111-139
                           + "341" + "00000" + "01" + "N" + "010325"       // 140-156
                           + "00" + "00" + zeros(13) + "000000"            // 157-179
                           + zeros(39) + "01" + "00011144477735"           // 180-234 payer
                           + QStringLiteral("JOSE DA CONCEICAO").leftJustified(30) + brancos(10) +
                           QStringLiteral("RUA DAS ACACIAS 45").leftJustified(40) + "CENTRO      " +
                           "01310100" + "SAO PAULO      " + "SP"              // 315-351
                           + brancos(30) + brancos(4) + "000000" + "00" + " " // 352-394
                           + "000002";
  EXPECT_EQ(r[1], esperado);

  // Title b: protest instruction 81 with 5 days, interest and its date, then the fine record.
  EXPECT_EQ(r[2].mid(156, 4), "8100");
  EXPECT_EQ(r[2].mid(160, 13), "0000000000005");
  EXPECT_EQ(r[2].mid(385, 8), "21042505");
  EXPECT_EQ(r[2].mid(62, 8), "00000002");
  // After the run the title itself holds the chosen 81, although tresTitulos sets only the protest
  // days.
  EXPECT_EQ(motor.ListadeBoletos[1].Instrucao1, "81");
  // The fine goes into a record of type 2 right after its title: date 21042025, then 2% as 200.
  EXPECT_EQ(r[3], "2221042025" + QStringLiteral("0000000000200") + brancos(371) + "000004");

  // Title c: company payer, accents removed, fields cut to their widths.
  EXPECT_EQ(r[4].mid(218, 16), "0211222333000181");
  EXPECT_EQ(r[4].mid(234, 30), QStringLiteral("INDUSTRIA OTICA LTDA").leftJustified(30));
  EXPECT_EQ(r[4].mid(274, 40), QStringLiteral("TRAVESSA SAO JOAO 7 SALA 2").leftJustified(40));
  // Twelve columns for the district cut JARDIM AMERICA short, while RIBEIRAO PRETO fits its
  // fifteen with one blank left before SP.
  EXPECT_EQ(r[4].mid(314, 37), "JARDIM AMERI14010000RIBEIRAO PRETO SP");
  EXPECT_EQ(r[4].mid(83, 3), "112");
  EXPECT_EQ(r[4].mid(156, 4), "0000");
}

// The rows vary where the first instruction comes from. Protest in calendar days gives 81, in
// working days 82, and cnNegativar gives 66; an instruction already set, such as 9, is kept and
// padded to 09, and a blank one counts as none. The days are decided separately: cnNaoProtestar
// still yields 81 but writes 00 days.
TEST_F(ItauTest, Cnab400InstructionAndProtestDays) {
  struct Case {
    TTipoDiasIntrucao tipoDias;
    int diasProtesto, diasNegativacao;
    TCodigoNegativacao codigo;
    const char *instrucao1, *instrucoes, *dias;
  } cases[] = {
      {TTipoDiasIntrucao::diCorridos, 5, 0, TCodigoNegativacao::cnNenhum, "", "8100", "05"},
      {TTipoDiasIntrucao::diUteis, 5, 0, TCodigoNegativacao::cnNenhum, " ", "8200", "05"},
      {TTipoDiasIntrucao::diCorridos, 5, 0, TCodigoNegativacao::cnNenhum, "9", "0900", "05"},
      {TTipoDiasIntrucao::diCorridos, 0, 10, TCodigoNegativacao::cnNegativar, "", "6600", "10"},
      {TTipoDiasIntrucao::diCorridos, 5, 0, TCodigoNegativacao::cnNaoProtestar, "", "8100", "00"},
      {TTipoDiasIntrucao::diCorridos, 0, 0, TCodigoNegativacao::cnNenhum, "", "0000", "00"},
  };
  for (const Case &c : cases) {
    // Emptying the list keeps one title per file, so r[1] is the row under test and not the title
    // left by the previous row.
    motor.ListadeBoletos.Clear();
    TTitulo &t = novoTitulo(motor, "109", "1", EncodeDate(2025, 3, 20), Currency::fromInt(1));
    t.setTipoDiasProtesto(c.tipoDias);
    t.setDiasDeProtesto(c.diasProtesto);
    t.setDiasDeNegativacao(c.diasNegativacao);
    t.CodigoNegativacao = c.codigo;
    t.Instrucao1 = QString::fromLatin1(c.instrucao1);
    const QStringList r = remessa();
    EXPECT_EQ(r[1].mid(156, 4), c.instrucoes) << c.instrucoes << " " << c.dias;
    EXPECT_EQ(r[1].mid(391, 2), c.dias) << c.instrucoes << " " << c.dias;
  }
}

// The guarantor lands in different places by wallet: in the type-1 record the CPF takes over the
// columns of the beneficiary's number, with type 03, while the type-61 record of wallet 102 has
// separate fields for the guarantor's name and number.
TEST_F(ItauTest, Cnab400GuarantorsAndDirectWallets) {
  TTitulo &cpf = novoTitulo(motor, "109", "1", EncodeDate(2025, 3, 20), Currency::fromInt(1));
  cpf.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("111.444.777-35");
  cpf.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Pessoa");
  TTitulo &direta = novoTitulo(motor, "102", "3", EncodeDate(2025, 3, 20), Currency::fromInt(25));
  direta.SeuNumero = QStringLiteral("PED-77");
  direta.PercentualMulta = 2; // no fine record follows a type-61 record
  direta.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
  direta.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  direta.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Empresa");
  const QStringList r = remessa();

  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[1].mid(1, 16), "0300011144477735"); // the guarantor's CPF replaces the beneficiary
  EXPECT_EQ(r[1].mid(351, 30), QStringLiteral("AVALISTA PESSOA").leftJustified(30));
  const QString dac = dacItau("1234", "98765", "102", "00000003", true);
  const QString esperado =
      QStringLiteral("61") + "1234" + "00" + "98765" + "4" + "102" + "00000003" + dac + "0" // 1-27
      + "R$  " + "0000000002500" + "PED-77    " + "200325" + "01" + "N" + "010325"          // 28-69
      + "01" + "000011144477735" + QStringLiteral("JOSE DA CONCEICAO").leftJustified(30) // 70-116
      + brancos(9) + QStringLiteral("RUA DAS ACACIAS 45").leftJustified(40)              // 117-165
      + "CENTRO      " + "01310100" + "SAO PAULO      " + "SP"                           // 166-202
      + QStringLiteral("AVALISTA EMPRESA").leftJustified(30) + brancos(4)                // 203-236
      + QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO").leftJustified(55)   // 237-291
      + brancos(55) + "01" + "011222333000181" + brancos(31) + "000003";
  EXPECT_EQ(r[2], esperado);
  EXPECT_EQ(r[3], "9" + brancos(393) + "000004");
}

TEST_F(ItauTest, Cnab240FileOfSeveralTitles) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  tresTitulos();
  for (int vez = 0; vez < 2; ++vez) { // the counters start from zero for every file
    const QStringList r = remessa(3);
    ASSERT_EQ(r.size(), 11); // two headers, P Q, P Q R, P Q, two trailers
    EXPECT_TRUE(larguraFixa(r, 240));
    EXPECT_EQ(r[0], "34100000" + brancos(9) + "211222333000181" + brancos(20) + "01234" + " " +
                        "000000098765 4" +
                        QStringLiteral("Comercio Tarvio Ltda").leftJustified(30) +
                        QStringLiteral("BANCO ITAU SA").leftJustified(30) + brancos(10) + "1" +
                        "10032025" + "143005" + "000003" + "040" + "00000" + brancos(54) + "000" +
                        brancos(12));
    EXPECT_EQ(r[1], "34100011R01  030 2011222333000181" + brancos(20) + "01234" + " " +
                        "000000098765 4" +
                        QStringLiteral("Comercio Tarvio Ltda").leftJustified(30) + brancos(80) +
                        "00000003" + "10032025" + "00000000" + brancos(33));
    const char *segmentos[] = {"00001P", "00002Q", "00003P", "00004Q",
                               "00005R", "00006P", "00007Q"};
    // The five-digit number counts segments over the whole lot, not within a title, so the P of
    // title c is 00006 after the two and three segments before it.
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(r[2 + i].left(17), "34100013" + QString::fromLatin1(segmentos[i]) + " 01") << i;

    // Segment P of title a, field by field.
    const QString p = QStringLiteral("3410001300001P 01") + "0" + "1234" + " " + "0000000" +
                      "98765" + " " + "4" + "109" + "12345678" + "4" + brancos(8)   // 18-57
                      + "00000" + "1234A     " + brancos(5) + "20032025"            // 58-85
                      + "000000000015000" + "00000" + "0" + "02" + "N" + "01032025" // 86-117
                      + "0" + "00000000" + zeros(15) + "0" + "00000000"             // 118-150
                      + zeros(45) + brancos(25) + "0" + "00" + "0" + "00"           // 151-226
                      + zeros(13) + " ";
    EXPECT_EQ(r[2], p);
    // Title b: protest days, interest with its date; segment R with the fine.
    EXPECT_EQ(r[4].mid(118, 23), "21042025000000000000005");
    EXPECT_EQ(r[4].mid(220, 3), "005");
    // Number 00000002 followed by its DAC: the weighted sum over agency, account, wallet and
    // number is 62, giving 8.
    EXPECT_EQ(r[4].mid(40, 9), "000000028");
    // Code 2 before the date marks the fine as a percentage, against the 1 of a fixed amount in
    // Cnab240OneTitleWithFine.
    EXPECT_EQ(r[6], QStringLiteral("3410001300005R 01") + "0" + zeros(8) + zeros(15) + "0" +
                        zeros(8) + zeros(15) + "2" + "21042025" + "000000000000200" + brancos(110) +
                        zeros(16) + " " + zeros(12) + "  " + "0" + brancos(9));
    // Title c: segment Q of a company payer; accents removed, fields cut to their widths.
    EXPECT_EQ(r[8], QStringLiteral("3410001300007Q 01") + "2" + "011222333000181" +
                        QStringLiteral("Industria Otica Ltda").leftJustified(30) + brancos(10) +
                        QStringLiteral("Travessa Sao Joao 7 Sala 2").leftJustified(40) +
                        "Jardim America " + "14010000" + "Ribeirao Preto " + "SP" + "0" +
                        zeros(15) + brancos(30) + brancos(10) + "000" + brancos(28));
    // Trailers: 7 segments + 2, three titles worth 240.50; 7 + 4 records in the file.
    EXPECT_EQ(r[9], "34100015" + brancos(9) + "000009" + "000003" + "00000000000024050" + zeros(6) +
                        zeros(17) + zeros(6) + zeros(17) + zeros(6) + zeros(17) + brancos(125));
    EXPECT_EQ(r[10], "34199999" + brancos(9) + "000001" + "000011" + "000000" + brancos(205));
  }
}

TEST_F(ItauTest, Cnab240OneTitleWithFine) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo &t = novoTitulo(motor, "109", "1", EncodeDate(2025, 3, 20), Currency::fromText("99.9"));
  t.PercentualMulta = 10;
  // Makes the 10 count as reais instead of percent, so the field holds 1000 cents under code 1;
  // DataMulta is left unset and comes out as eight zeros.
  t.MultaValorFixo = true;
  const QStringList r = remessa();
  ASSERT_EQ(r.size(), 7);
  EXPECT_EQ(r[4].left(14), "3410001300003R");
  EXPECT_EQ(r[4].mid(65, 24), "100000000000000000001000"); // fixed amount, no date, R$ 10.00
  // Three segments and the two lot records make 5, then one title worth 99.90; the file's own
  // header and trailer bring the total below to 7.
  EXPECT_EQ(r[5].mid(17, 29), "00000500000100000000000009990");
  EXPECT_EQ(r[6].mid(17, 12), "000001000007");
}

TEST_F(ItauTest, TarvioUtilServesTheBank) {
  QStringList linhas;
  // A fatal failure inside the helper only leaves the helper, so the wrapper is needed to stop
  // this test before it reads lines that were not printed.
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("itau.ini", root.path() + "/remessas", linhas));
  ASSERT_GE(linhas.size(), 12);
  EXPECT_EQ(linhas[0], "NossoNumero: 109/12345678-4");
  const QString barras = valorImpresso(linhas[1]);
  EXPECT_TRUE(febraban::codigoBarrasValido(barras, 341, QDate(2025, 3, 20), 15000,
                                           campoLivreItau("109", "12345678", "4")));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[8], "NossoNumero: 112/00000042-" + dacItau("", "", "112", "00000042", false));
  // Each record takes 402 bytes, 400 columns and two for the line end, so the file must be 2412
  // bytes long.
  EXPECT_EQ(QFile(valorImpresso(linhas[11])).size(),
            6 * 402); // header, three titles, one fine record, trailer
}
