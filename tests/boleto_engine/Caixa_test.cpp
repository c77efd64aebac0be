/*
 * Checks the cobCaixaEconomica rules: the 17-digit nosso número, the barcode's free field, and the
 * CNAB 240 file with its segments and trailers. Local helpers rebuild the check digit and the free
 * field, and the tests compare them with what motor.Banco returns. The fixture selects the 240
 * layout and a six-digit beneficiary code; most tests add titles to the shared motor and then
 * render them or call remessa, which builds a file from the titles in the list at that moment.
 * Literal records and hand-worked values back up the helpers. The last test checks the same
 * results through the command-line tool.
 */
#include "boleto/engine/banks/Caixa.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "base/Exception.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Caixa's check digit as its manual states it, worked out on its own: modulo 11 with weights 2 to
// 9 from the right, 11 - remainder, and 0 for a result above 9. (The engine writes the same digit
// as the remainder of the weights 9 to 2.)
QString digitoCaixa(const QString &digits) {
  int soma = 0;
  for (int i = 0; i < digits.size(); ++i)
    soma += digits[digits.size() - 1 - i].digitValue() * (2 + i % 8);
  // dv lies between 1 and 11. For 654321 the sum is 2 + 6 + 12 + 20 + 30 + 42 = 112, remainder 2,
  // digit 9. Each weight here and its counterpart in the 9 to 2 series add up to 11, so the two
  // remainders are opposite modulo 11 and lead to the same digit.
  const int dv = 11 - soma % 11;
  return QString::number(dv > 9 ? 0 : dv);
}

// Free field: beneficiary (6 + digit, or 7), nosso número 3-5, its first digit, 6-8, its second
// digit, 9-17, and the check digit of the 24.
QString campoLivreCaixa(const QString &beneficiario, const QString &nn17) {
  // The two modality digits are taken from the front of the number and placed between its groups.
  // With 6543219 and 14000000000000006 this gives 6543219 000 1 000 4 000000006, 24 digits; their
  // sum is 212, remainder 3, so the last digit is 8.
  const QString campo =
      beneficiario + nn17.mid(2, 3) + nn17.left(1) + nn17.mid(5, 3) + nn17.mid(1, 1) + nn17.mid(8);
  return campo + digitoCaixa(campo);
}

QString mensagemCarteira() {
  // Compared as a whole, so the CR LF between the two sentences is part of the expected text.
  return QString::fromUtf8("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
}

class CaixaTest : public BancoTest {
protected:
  CaixaTest() : BancoTest(TTipoCobranca::cobCaixaEconomica) {
    // Set before any title or file exists; the record positions in these tests hold only for the
    // 240-character layout.
    motor.LayoutRemessa = TLayoutRemessa::c240;
    motor.Cedente.CodigoCedente = QStringLiteral("654321");
  }
};

} // namespace

// The first digit follows the wallet (1 for RG, 2 for SR), the second who issues the slip (4 for
// the beneficiary, 1 for the bank, by e-mail or not); fifteen padded digits follow. The remainders
// noted beside the cases use weights 9 to 2: number 8 sums to 54 with the helper's weights,
// remainder 10, which is remainder 1 in the other series.
TEST_F(CaixaTest, NossoNumeroModalityAndDigit) {
  struct Case {
    const char *carteira;
    TCarteiraEnvio envio;
    const char *nn, *campo, *digito;
  } cases[] = {
      {"RG", TCarteiraEnvio::tceCedente, "9", "14000000000000009", "0"}, // remainder 10
      {"RG", TCarteiraEnvio::tceCedente, "3", "14000000000000003", "0"}, // remainder 0
      {"RG", TCarteiraEnvio::tceCedente, "8", "14000000000000008", "1"}, // remainder 1
      {"RG", TCarteiraEnvio::tceCedente, "6", "14000000000000006", "5"},
      {"RG", TCarteiraEnvio::tceBanco, "6", "11000000000000006", "0"},
      {"RG", TCarteiraEnvio::tceBancoEmail, "5", "11000000000000005", "1"},
      {"SR", TCarteiraEnvio::tceCedente, "7", "24000000000000007", "1"},
      {"SR", TCarteiraEnvio::tceBanco, "13", "21000000000000013", "0"},
      {"RG", TCarteiraEnvio::tceCedente, "123456789012345", "14123456789012345", nullptr},
  };
  for (const Case &c : cases) {
    TTitulo &t = motor.CriarTituloNaLista();
    t.setCarteira(QString::fromLatin1(c.carteira));
    t.setNossoNumero(QString::fromLatin1(c.nn));
    t.CarteiraEnvio = c.envio;
    const QString digito = motor.Banco.CalcularDigitoVerificador(t);
    // The long number has no literal digit and is checked against the helper alone; the other
    // cases are checked against both.
    if (c.digito != nullptr) {
      EXPECT_EQ(digito, c.digito) << c.campo;
    }
    EXPECT_EQ(digito, digitoCaixa(QString::fromLatin1(c.campo))) << c.campo;
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campo) + "-" + digito);
  }
}

// Covers the edges of amount and due date: one cent, more than a million, a zero date, and 22
// February 2025, the day the FEBRABAN due date factor starts again at 1000.
TEST_F(CaixaTest, BarcodesAndDigitableLinesFollowFebraban) {
  struct Case {
    const char *carteira, *nn, *campo;
    TDateTime vencimento;
    const char *valor;
  } cases[] = {{"RG", "6", "14000000000000006", EncodeDate(2025, 3, 20), "150.00"},
               {"SR", "7", "24000000000000007", EncodeDate(2025, 2, 22), "0.01"},
               {"RG", "123456789012345", "14123456789012345", EncodeDate(2030, 1, 31), "98765.43"},
               {"SR", "999", "24000000000000999", tarvio::base::kZeroDate, "1234567.89"}};
  for (const Case &c : cases) {
    const Currency valor = Currency::fromText(QString::fromLatin1(c.valor));
    TTitulo &t = novoTitulo(motor, QString::fromLatin1(c.carteira), QString::fromLatin1(c.nn),
                            c.vencimento, valor);
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    // A zero date becomes a null QDate, which tells the checker that the title has no due date.
    const QDate vencimento = c.vencimento ? qdate(c.vencimento) : QDate();
    // raw() counts ten-thousandths, so dividing by 100 gives cents: 150.00 is 1500000 raw and
    // 15000 in the barcode.
    EXPECT_TRUE(febraban::codigoBarrasValido(
        barras, 104, vencimento, valor.raw() / 100,
        campoLivreCaixa("654321" + digitoCaixa("654321"), QString::fromLatin1(c.campo))));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
  // Worked out by hand from the published rules for the first case.
  EXPECT_EQ(motor.Banco.MontarCodigoBarras(motor.ListadeBoletos[0]),
            "10496102600000150006543219000100040000000068");
}

// A true seven-digit code fills the field by itself, and with file layout 7 even 123456 does,
// padded to 0123456. In 0654321 the leading zero does not count: the barcode gets 654321 and its
// digit 9, while the records get 654321 followed by a plain 0.
TEST_F(CaixaTest, SevenDigitBeneficiaryCodeGoesWithoutDigit) {
  struct Case {
    const char *codigo;
    int layoutArquivo;
    // barras is the beneficiary part of the free field, cabecalho the seven positions shared by
    // both headers and segment P, lote the six-digit field of the batch header, which stays at
    // zeros when the code takes seven positions.
    const char *barras, *cabecalho, *lote;
  } cases[] = {{"4567890", 50, "4567890", "4567890", "000000"},
               {"123456", 7, "0123456", "0123456", "000000"},
               {"0654321", 50, "6543219", "6543210", "654321"}};
  for (const Case &c : cases) {
    motor.Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
    // Set in every case because the value stays on the bank object from one round to the next.
    motor.Banco.BancoClass().LayoutVersaoArquivo = c.layoutArquivo;
    motor.ListadeBoletos.Clear();
    TTitulo &t = novoTitulo(motor, "RG", "6", EncodeDate(2025, 3, 20), Currency::fromInt(150));
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    EXPECT_TRUE(febraban::codigoBarrasValido(
        barras, 104, QDate(2025, 3, 20), 15000,
        campoLivreCaixa(QString::fromLatin1(c.barras), "14000000000000006")))
        << c.codigo;
    const QStringList r = remessa();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[0].mid(58, 7), c.cabecalho) << c.codigo; // file header 59-65
    EXPECT_EQ(r[1].mid(33, 7), c.cabecalho) << c.codigo; // batch header 34-40
    EXPECT_EQ(r[1].mid(59, 6), c.lote) << c.codigo;      // batch header 60-65
    EXPECT_EQ(r[2].mid(23, 7), c.cabecalho) << c.codigo; // segment P 24-30
  }
}

TEST_F(CaixaTest, InvalidWalletIsRefusedWhereverTheNumberIsBuilt) {
  TTitulo &t = novoTitulo(motor, "CR", "6", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  // The title itself accepts the wallet; the refusal comes only when a number has to be built from
  // it.
  EXPECT_EQ(t.Carteira(), "CR");
  EXPECT_EQ(mensagemErro([&] { motor.Banco.MontarCodigoBarras(t); }), mensagemCarteira());
  EXPECT_EQ(mensagemErro([&] { motor.Banco.MontarCampoNossoNumero(t); }), mensagemCarteira());
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_EQ(mensagemErro([&] { motor.GerarRemessaStream(1, buffer); }), mensagemCarteira());
  // The error leaves no partial file behind: not even the header has reached the stream.
  EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(CaixaTest, IdentityPrintedFieldsAndRequiredData) {
  EXPECT_EQ(motor.Banco.Numero(), 104);
  EXPECT_EQ(motor.Banco.Digito(), 0);
  EXPECT_EQ(motor.Banco.Nome(), "Caixa Economica Federal");
  EXPECT_EQ(motor.Banco.LocalPagamento(),
            QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite"));
  ASSERT_EQ(motor.Banco.OrientacoesBanco().size(), 1);
  EXPECT_TRUE(motor.Banco.OrientacoesBanco()[0].contains("0800 726 0101"));
  EXPECT_EQ(motor.Cedente.Agencia(), "01234");
  TTitulo &t = novoTitulo(motor, "RG", "6", EncodeDate(2025, 3, 20), Currency::fromInt(1));
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "1234/654321-" + digitoCaixa("654321"));
  EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "RG");
  // A default code of "5" is refused as soon as it is set, unlike a wrong wallet.
  EXPECT_THROW(t.setCodigoMora(QStringLiteral("5")), tarvio::base::Exception);

  // Sixteen digits, one more than fits after the two modality digits.
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("1234567890123456")); }),
            "Tamanho Máximo do Nosso Número é: 15");

  motor.Cedente.AgenciaDigito.clear(); // optional at Caixa; the records write "0"
  const QStringList r = remessa();
  // Position 58 of the file header, and on the next line position 23 of segment P.
  EXPECT_EQ(r[0].mid(57, 1), "0");
  EXPECT_EQ(r[2].mid(22, 1), "0");
  conferirDadosObrigatorios([&] { remessa(); }, DigitoAgencia::opcional);
}

// Three titles give nine segments, with title k (from 0) at records 2 + 3k to 4 + 3k. They differ
// in wallet, issuer, charges, protest and payer, so fields that are zeros or blanks for the first
// title are filled in the others.
TEST_F(CaixaTest, Cnab240FileOfSeveralTitles) {
  novoTitulo(motor, "RG", "6", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  TTitulo &b = novoTitulo(motor, "SR", "7", EncodeDate(2025, 4, 20), Currency::fromText("80.5"));
  b.NumeroDocumento = QStringLiteral("1234B");
  b.PercentualMulta = 2;
  b.ValorMoraJuros = 0.05;
  b.DataMoraJuros = EncodeDate(2025, 4, 21);
  b.setDiasDeProtesto(5);
  b.Sacado.Email = QStringLiteral("maria@example.com");
  TTitulo &c = novoTitulo(motor, "RG", "13", EncodeDate(2025, 5, 20), Currency::fromInt(10));
  c.CarteiraEnvio = TCarteiraEnvio::tceBanco;
  // Takes the place of the document number in positions 196 to 220 of segment P, where title a
  // shows 1234A.
  c.SeuNumero = QStringLiteral("PED-77");
  pagadorIndustria(c.Sacado);
  c.Sacado.SacadoAvalista.Pessoa = TPessoa::pJuridica;
  c.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Ltda");
  c.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");

  for (int vez = 0; vez < 2; ++vez) { // the batch counters start from zero for every file
    const QStringList r = remessa(3);
    ASSERT_EQ(r.size(), 13); // two headers, P Q R three times, two trailers
    EXPECT_TRUE(larguraFixa(r, 240));
    const QString nome = QStringLiteral("Comercio Tarvio Ltda").leftJustified(30);
    // The file's date and time, 10032025 and 143005, belong to none of the titles; these literals
    // match only while the moment of generation stays fixed.
    EXPECT_EQ(r[0], "10400000" + brancos(9) + "211222333000181" + zeros(20) + "01234" + "5" +
                        "6543210" + zeros(6) + "0" + nome +
                        QStringLiteral("CAIXA ECONOMICA FEDERAL").leftJustified(30) + brancos(10) +
                        "1" + "10032025" + "143005" + "000003" + "050" + "00000" + brancos(20) +
                        QStringLiteral("REMESSA-PRODUCAO").leftJustified(20) + brancos(29));
    EXPECT_EQ(r[1], "10400011R0100030 2011222333000181" + QStringLiteral("6543210") + zeros(13) +
                        "01234" + "5" + "654321" + zeros(7) + "0" + nome + brancos(80) +
                        "00000003" + "10032025" + "00000000" + brancos(33));
    // The five-digit sequence runs on through the whole batch and does not restart for each title;
    // for i = 5 the prefix is 1040001300006R 01.
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(r[2 + i].left(17), QStringLiteral("10400013%1%2 01")
                                       .arg(i + 1, 5, 10, QLatin1Char('0'))
                                       .arg(QLatin1Char("PQR"[i % 3])));

    // Segment P of title a, field by field.
    EXPECT_EQ(r[2], QStringLiteral("1040001300001P 01") + "01234" + "5" + "6543210" + zeros(10) +
                        "14" + "000000000000006" + "112" + "20" + "1234A      " + brancos(4) +
                        "20032025" + "000000000015000" + zeros(5) + "0" + "02" + "N" + "01032025" +
                        "3" + zeros(8) + zeros(15) + "0" + zeros(8) + zeros(45) +
                        QStringLiteral("1234A").leftJustified(25) + "3" + "00" + "1" + "000" +
                        "09" + zeros(10) + " ");
    // Title b: interest code, date and amount; protest for 5 days, not written off; the fine
    // dated the day after the due date and the payer's e-mail in segment R.
    EXPECT_EQ(r[5].mid(40, 2), "24");
    // Code 1, the date 21042025, and 0.05 as 5 cents in fifteen digits.
    EXPECT_EQ(r[5].mid(117, 24), "121042025000000000000005");
    // Protest code 1 with 05 days, then 2 and 000 for the write-off, then 09. Title a has 3, 00, 1
    // and 000 in the same places.
    EXPECT_EQ(r[5].mid(220, 9), "105200009");
    // The 200 is the rate 2.00 and not an amount: 2 % of this title's 80.50 would be 1.61.
    EXPECT_EQ(r[7], QStringLiteral("1040001300006R 01") + "0" + zeros(8) + zeros(15) + "0" +
                        zeros(8) + zeros(15) + "2" + "21042025" + "000000000000200" + brancos(90) +
                        QStringLiteral("maria@example.com").leftJustified(50) + brancos(11));
    // Title c: bank-issued modality, own number, company payer with accents and a guarantor.
    EXPECT_EQ(r[8].mid(40, 17), "11000000000000013");
    EXPECT_EQ(r[8].mid(195, 25), QStringLiteral("PED-77").leftJustified(25));
    // Both tax numbers lose their punctuation and are padded to fifteen digits; accents are
    // removed, but upper and lower case are kept.
    EXPECT_EQ(r[9], QStringLiteral("1040001300008Q 01") + "2" + "011222333000181" +
                        QStringLiteral("Industria Otica Ltda").leftJustified(40) +
                        QStringLiteral("Travessa Sao Joao 7 Sala 2").leftJustified(40) +
                        "Jardim America " + "14010000" + "Ribeirao Preto " + "SP" + "2" +
                        "011222333000181" + QStringLiteral("Avalista Ltda").leftJustified(40) +
                        brancos(3) + brancos(28));
    // Trailers: 9 segments + 2, three titles worth 240.50; 9 + 4 records in the file.
    EXPECT_EQ(r[11], "10400015" + brancos(9) + "000011" + "000003" + "00000000000024050" +
                         zeros(6) + zeros(17) + zeros(6) + zeros(17) + brancos(148));
    EXPECT_EQ(r[12], "10499999" + brancos(9) + "000001" + "000013" + brancos(211));
  }
}

TEST_F(CaixaTest, Cnab240OneTitleTestFileAndMessages) {
  motor.Homologacao = true;
  TTitulo &t = novoTitulo(motor, "RG", "6", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  const QStringList r = remessa();
  ASSERT_EQ(r.size(), 7);
  EXPECT_EQ(r[0].mid(191, 20), QStringLiteral("REMESSA-TESTE").leftJustified(20));
  // Five records in the batch (P, Q, R and the batch's own header and trailer) and one title.
  EXPECT_EQ(r[5].mid(17, 12), "000005000001");
  EXPECT_EQ(r[6].mid(23, 6), "000007");

  // The title is already in the list, so changing it is enough for the next file. The two messages
  // add one segment S, numbered 4 after P, Q and R, and the total grows from 7 to 8 records.
  t.Mensagem = QStringList{"Não receber após 30 dias", "Segunda linha"};
  const QStringList m = remessa();
  ASSERT_EQ(m.size(), 8);
  EXPECT_EQ(m[5], QStringLiteral("1040001300004S 013") +
                      QStringLiteral("Nao receber apos 30 dias").leftJustified(40) +
                      QStringLiteral("Segunda linha").leftJustified(40) + brancos(120) +
                      brancos(22));
  // The extra segment also has to be counted in both trailers.
  EXPECT_TRUE(trailers240(m));
}

TEST_F(CaixaTest, TarvioUtilServesTheBank) {
  QStringList linhas;
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("caixa.ini", root.path() + "/remessas", linhas));
  ASSERT_GE(linhas.size(), 8);
  EXPECT_EQ(linhas[0], "NossoNumero: 14000000000000006-5");
  const QString barras = valorImpresso(linhas[1]);
  EXPECT_TRUE(febraban::codigoBarrasValido(
      barras, 104, QDate(2025, 3, 20), 15000,
      campoLivreCaixa("6543219", QStringLiteral("14000000000000006"))));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[4], "NossoNumero: 24000000000000007-1");
  // Each record is 240 characters and a two-character line end.
  EXPECT_EQ(QFile(valorImpresso(linhas[7])).size(),
            10 * 242); // two headers, P Q R twice, two trailers
}
