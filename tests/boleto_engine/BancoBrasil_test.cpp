/*
 * Checks the Banco do Brasil rules of the boleto engine: the composed number with its check digit,
 * the barcode and its typed line, the required data, and the CNAB 400 and CNAB 240 remittances.
 * The fixture sets up an engine for the bank; a test then changes the beneficiary, adds titles and
 * compares the output with text built by hand or with the independent digitoBB and febraban
 * helpers. The agreement has to be set before a title takes its number, because the number's
 * length and form depend on it. The last test drives the same bank through the command-line tool.
 */
#include "boleto/engine/banks/BancoBrasil.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Banco do Brasil's published rule, worked out here on its own: modulo 11 with weights 9, 8, …
// 2 from the right, repeating; the digit is the remainder, 10 is "X".
QString digitoBB(const QString &digits) {
  // For 12340000123 the products from the right are 27, 16, 7, four zeros, 8, 27, 16 and 7, which
  // sum to 108; 108 mod 11 is 9, the digit the golden test expects. For 12340000002 the sum is 76
  // and the remainder 10, hence "X".
  int soma = 0;
  // The weight is 9 - i % 8, so after reaching 2 at the eighth digit it starts again from 9.
  for (int i = 0; i < digits.size(); ++i)
    soma += digits[digits.size() - 1 - i].digitValue() * (9 - i % 8);
  const int resto = soma % 11;
  return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// The tests compare the whole message, accents and final full stop included, so a change of
// wording in the engine has to be repeated here.
const QString kSemConvenio =
    QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado.");
const QString kSemCarteira =
    QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");

// Agency 1234-5, account 98765-4, Convenio 123456.
class BancoBrasilTest : public BancoTest {
protected:
  BancoBrasilTest() : BancoTest(TTipoCobranca::cobBancoDoBrasil) {
    // The value comes back as "17/019" on the printed form and in columns 86-88 of the CNAB 400
    // detail.
    motor.Cedente.Modalidade = QStringLiteral("019");
  }

  // Gives the tests direct access to the bank's own class, for the composed number that the public
  // bank object shows with its digit.
  TBancoClass &layout() { return motor.Banco.BancoClass(); }
};

} // namespace

// The composed number depends on the agreement: 4 digits leave 7 for the title, 5 digits are first
// padded to 6, 6 digits leave 5, and 7 digits leave 10. A number already given with 17 digits goes
// through unchanged. The 11-digit forms are printed with a check digit and the 17-digit ones
// without.
TEST_F(BancoBrasilTest, NossoNumeroBarcodeAndLineForEachAgreementLength) {
  const QString conta = QStringLiteral("1234") + QStringLiteral("00098765"); // agency, account
  struct Case {
    const char *convenio, *carteira, *nn, *composto;
    bool comDigito;
    QString campoLivre; // after the composed number is known
  } cases[] = {
      {"1234", "18", "123", "12340000123", true, conta + "18"},
      {"1234", "18", "2", "12340000002", true, conta + "18"}, // remainder 10: "X"
      {"12345", "18", "42", "01234500042", true, conta + "18"},
      {"123456", "17", "42", "12345600042", true, conta + "17"},
      {"123456", "11", "123", "12345600123", true, conta + "11"},
      {"123456", "16", "12345678901234567", "12345678901234567", false, "21"},
      {"1234567", "17", "1", "12345670000000001", false, "17"},
      {"1234567", "18", "12345670000000042", "12345670000000042", false, "18"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.convenio) + " " + c.carteira + " " + c.nn);
    motor.ListadeBoletos.Clear();
    // Set before novoTitulo, since assigning the title's number already reads the agreement and
    // refuses a blank one.
    motor.Cedente.Convenio = QString::fromLatin1(c.convenio);
    TTitulo &t =
        novoTitulo(motor, c.carteira, c.nn, EncodeDate(2025, 3, 20), Currency::fromInt(150));
    const QString composto = QString::fromLatin1(c.composto);
    EXPECT_EQ(layout().DocumentoDigitoNossoNumero(t), composto);
    const QString digito = motor.Banco.CalcularDigitoVerificador(t);
    EXPECT_EQ(digito, digitoBB(composto));
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t),
              c.comDigito ? composto + "-" + digito : composto);

    // The free field has 25 digits in both forms. An 11-digit number is followed by agency (4),
    // account (8) and wallet (2). A 17-digit number is preceded by 6 digits, zeros for a 7-digit
    // agreement or else the agreement itself, and followed by a 2-digit code, which is 21 for the
    // wallet 16 row and the wallet for the others.
    QString campoLivre = composto + c.campoLivre;
    if (!c.comDigito)
      campoLivre =
          (motor.Cedente.Convenio.size() == 7 ? QStringLiteral("000000") : motor.Cedente.Convenio) +
          campoLivre;
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    // The value is passed in cents, so 150.00 is 15000.
    EXPECT_TRUE(febraban::codigoBarrasValido(barras, 1, QDate(2025, 3, 20), 15000, campoLivre));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
  // Makes sure that the second row of the table really reaches the "X" case; without it a change
  // to that number could drop the case unnoticed.
  EXPECT_EQ(digitoBB("12340000002"), "X");
}

// Worked out by hand from the FEBRABAN rules for agreement 1234, wallet 18, number 123.
TEST_F(BancoBrasilTest, GoldenBarcodeAndDigitableLine) {
  motor.Cedente.Convenio = QStringLiteral("1234");
  TTitulo &t = novoTitulo(motor, "18", "123", EncodeDate(2025, 3, 20), Currency::fromInt(150));
  const QString barras = motor.Banco.MontarCodigoBarras(t);
  // Reads as bank 001, currency 9, check digit 8, due factor 1026, value 0000015000 and the free
  // field 12340000123 1234 00098765 18. The factor went back to 1000 on 22 February 2025, and 20
  // March is 26 days later.
  EXPECT_EQ(barras, "00198102600000150001234000012312340009876518");
  EXPECT_EQ(motor.Banco.MontarLinhaDigitavel(barras, t),
            "00191.23405 00012.312344 00098.765183 8 10260000015000");
  EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t), "12340000123-9");
}

// The length depends on more than the agreement. With 6 digits the maximum is 5, but 11 under
// wallet 11, and 17 under wallet 16 when the number given is longer than 5. With 7 digits it is
// 10, and 17 under wallet 18 for an 11-digit number. Shorter numbers are stored padded with zeros
// on the left to the maximum.
TEST_F(BancoBrasilTest, MaximumNossoNumeroLengthByAgreementAndWallet) {
  struct Case {
    const char *convenio, *carteira, *nn, *armazenado;
    int maximo;
  } cases[] = {
      {"1234", "18", "1", "0000001", 7},
      {"12345", "18", "1", "00001", 5},
      {"123456", "12", "1", "00001", 5},
      {"123456", "18", "1", "00001", 5},
      {"123456", "11", "1", "00000000001", 11},
      {"123456", "16", "12345678901", "00000012345678901", 17},
      {"1234567", "11", "1", "0000000001", 10},
      {"1234567", "18", "12345678901", "00000012345678901", 17},
      {"12345678", "17", "1", "0000000001", 10},
  };
  for (const Case &c : cases)
    conferirTamanhoNossoNumero(c.convenio, c.carteira, c.nn, c.armazenado, c.maximo);
}

TEST_F(BancoBrasilTest, AgreementAndWalletAreRequired) {
  // Created without novoTitulo, which would also assign a number; here that assignment is the step
  // that must fail.
  TTitulo &t = motor.CriarTituloNaLista();
  t.setCarteira(QStringLiteral("17"));
  // An agreement of blanks counts as missing, just like an empty one.
  motor.Cedente.Convenio = QStringLiteral("  ");
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("1")); }), kSemConvenio);
  motor.Cedente.Convenio = QStringLiteral("123456");
  t.setCarteira(QString());
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("1")); }), kSemCarteira);

  // Read for the barcode or written: the same messages.
  t.setCarteira(QStringLiteral("17"));
  t.setNossoNumero(QStringLiteral("1"));
  t.setVencimento(EncodeDate(2025, 3, 20));
  // Cleared after the number was accepted, to show that the check is repeated when the barcode or
  // either remittance layout is produced and not just when the number is assigned.
  motor.Cedente.Convenio.clear();
  EXPECT_EQ(mensagemErro([&] { motor.Banco.MontarCodigoBarras(t); }), kSemConvenio);
  EXPECT_EQ(mensagemErro([&] { remessa(1); }), kSemConvenio);
  motor.LayoutRemessa = TLayoutRemessa::c240;
  EXPECT_EQ(mensagemErro([&] { remessa(1); }), kSemConvenio);

  // An agreement longer than 7 digits has no barcode form.
  motor.Cedente.Convenio = QStringLiteral("12345678");
  // Such an agreement is accepted when the number is assigned, as the last row of the length table
  // shows, so the barcode needs this check of its own.
  EXPECT_EQ(mensagemErro([&] { motor.Banco.MontarCodigoBarras(t); }),
            "Banco do Brasil requer um Convênio de até 7 dígitos.");
}

TEST_F(BancoBrasilTest, RequiredBeneficiaryData) {
  novoTitulo(motor, "17", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  conferirDadosObrigatorios([&] { remessa(1); }, DigitoAgencia::exigido);
}

TEST_F(BancoBrasilTest, PrintedBeneficiaryWalletAndLocalPayment) {
  TTitulo &t = novoTitulo(motor, "17", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t), "1234-5/98765-4");
  // The stored account is padded with zeros to 12 digits, while the printed field above shows it
  // without them.
  EXPECT_EQ(motor.Cedente.Conta(), "000000098765");
  EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "17/019");
  motor.Cedente.Modalidade.clear();
  EXPECT_EQ(motor.Banco.MontarCampoCarteira(t), "17");
  EXPECT_EQ(t.LocalPagamento, "Pagar preferencialmente nas agencias do Banco do Brasil");
  EXPECT_EQ(motor.Banco.CodigosMoraAceitos(), "123");
}

// The three titles differ on purpose: a has just a protest date, b has interest, a fine and a
// write-off date but no protest, and c has a short protest term and a company as payer with
// accented, overlong data. Comparing the first detail whole fixes the layout, so the later ones
// are checked by slices.
TEST_F(BancoBrasilTest, Cnab400FileOfSeveralTitles) {
  TTitulo &a = novoTitulo(motor, "17", "1", EncodeDate(2025, 3, 10), Currency::fromInt(150));
  a.setDataProtesto(EncodeDate(2025, 3, 20));
  TTitulo &b = novoTitulo(motor, "17", "2", EncodeDate(2025, 4, 10), Currency::fromText("80.5"));
  b.NumeroDocumento = QStringLiteral("1234B");
  b.ValorMoraJuros = 0.05;
  b.PercentualMulta = 2;
  b.DataMulta = EncodeDate(2025, 4, 11);
  b.DataBaixa = EncodeDate(2025, 4, 25);
  b.Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
  TTitulo &c = novoTitulo(motor, "17", "3", EncodeDate(2025, 3, 10), Currency::fromInt(10));
  c.setDataProtesto(EncodeDate(2025, 3, 14));
  pagadorPadaria(c.Sacado);
  const QStringList r = registros(conteudo(motor.GerarRemessa(7)));

  // Header, then a detail and a type-5 record per title, then the trailer.
  ASSERT_EQ(r.size(), 8);
  EXPECT_TRUE(cnab400(r));
  EXPECT_TRUE(emMaiusculas(r));
  // The digits after COBRANCA are agency 1234-5, account 00098765-4 and agreement 123456. The tail
  // 0000007 is the number passed to GerarRemessa, after the date 10/03/25.
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA       12345000987654123456COMERCIO TARVIO LTDA          "
                  "001BANCO DO BRASIL1003250000007" +
                      QString(287, ' ') + "000001");
  EXPECT_EQ(r[7], "9" + QString(393, ' ') + "000008");

  // Title a, field by field (record type 1 for a 6-digit agreement).
  const QString esperado = QStringLiteral("1") + "02" + "11222333000181"    // 1-17
                           + "1234" + "5" + "00098765" + "4"                // 18-31
                           + "123456" + QString(25, ' ')                    // 32-62
                           + "12345600001" + digitoBB("12345600001")        // 63-74 nosso número
                           + "0000" + "   " + " " + "   " + "019"           // 75-88
                           + QString(13, '0') + QString(5, ' ')             // 89-106
                           + "17" + "01" + "1234A     " + "100325"          // 107-126
                           + "0000000015000" + "001" + "0000" + " "         // 127-147
                           + "01" + "N" + "010325" + "0006"                 // 148-160 protest
                           + QString(13, '0') + "000000" + QString(39, '0') // 161-218
                           + "01" + "00011144477735"                        // 219-234 payer
                           + QStringLiteral("JOSE DA CONCEICAO").leftJustified(37) + "   " +
                           QStringLiteral("RUA DAS ACACIAS, 45,").leftJustified(40) +
                           QStringLiteral("CENTRO").leftJustified(12) + "01310100" +
                           QStringLiteral("SAO PAULO").leftJustified(15) + "SP" // 315-351
                           + QString(40, ' ') + "10" + " " + "000002";          // 352-400
  // Protest falls 10 days after the due date, so the instructions read 0006 and the number of
  // days, 10, stands near the end of the record, just before the last blank and the sequence
  // number.
  EXPECT_EQ(r[1], esperado);
  // Without a fine the type-5 record is still written, with code 9 and zeros for the date and the
  // value.
  EXPECT_EQ(r[2], "5999000000" + QString(12, '0') + "   " + QString(369, ' ') + "000003");

  // Title b: interest, fine with its date and the receiving limit in the type-5 record.
  EXPECT_EQ(r[3].mid(62, 12), "12345600002" + digitoBB("12345600002"));
  // Interest of 0.05 is 5 cents in a 13-digit field. The four zeros before it are the two empty
  // instructions, since this title has no protest date.
  EXPECT_EQ(r[3].mid(156, 17), "0000" + QStringLiteral("0000000000005"));
  EXPECT_EQ(r[3].mid(351, 40), QStringLiteral("NAO RECEBER APOS 30 DIAS").leftJustified(40));
  EXPECT_EQ(r[3].mid(391, 2), "  ");
  // Fine code 2, date 11/04/25, 2% as 200 with two implied decimals, and 015 for the days from the
  // due date, 10 April, to the write-off date, 25 April.
  EXPECT_EQ(r[4], "5992110425000000000200015" + QString(369, ' ') + "000005");

  // Title c: protest within 3 to 5 days, company payer, accents removed and the long name cut.
  EXPECT_EQ(r[5].mid(156, 4), "0400");
  EXPECT_EQ(r[5].mid(391, 2), "  ");
  EXPECT_EQ(r[5].mid(218, 16), "0211222333000181");
  // Cut at the 37 columns of the field; a longer name would push every later column to the right.
  EXPECT_EQ(r[5].mid(234, 37), "PADARIA PAO DE ACUCAR COMERCIO DE ALI");
  EXPECT_EQ(r[5].mid(274, 40), QStringLiteral("PRACA DA SE, 100, SALA 2").leftJustified(40));
  EXPECT_EQ(r[5].mid(314, 37), QStringLiteral("SE").leftJustified(12) + "01001000" +
                                   QStringLiteral("BRASILIA").leftJustified(15) + "DF");
}

TEST_F(BancoBrasilTest, Cnab400ProtestInstructions) {
  using enum TTipoDiasIntrucao;
  // The four characters are two instructions of two digits. One or two days give 06 in the first
  // with the count in the last columns; 3 to 5 days have a code of their own and no count; from 6
  // days on, 06 moves to the second instruction, again with the count. A term in business days of
  // 10 is sent as code 06 in the first instruction with its length in calendar days.
  struct Case {
    TDateTime protesto;
    TTipoDiasIntrucao tipo;
    const char *instrucoes, *dias;
  } cases[] = {
      {0, diCorridos, "0000", "  "},
      {EncodeDate(2025, 3, 10), diCorridos, "0000", "  "}, // not after the due date
      {EncodeDate(2025, 3, 11), diCorridos, "0600", "01"},
      {EncodeDate(2025, 3, 12), diCorridos, "0600", "02"},
      {EncodeDate(2025, 3, 13), diCorridos, "0300", "  "},
      {EncodeDate(2025, 3, 14), diCorridos, "0400", "  "},
      {EncodeDate(2025, 3, 15), diCorridos, "0500", "  "},
      {EncodeDate(2025, 3, 16), diCorridos, "0006", "06"},
      {EncodeDate(2025, 3, 20), diCorridos, "0006", "10"},
      {EncodeDate(2025, 3, 13), diUteis, "0300", "  "}, // due on a Monday: 3 business days
      {EncodeDate(2025, 3, 24), diUteis, "0600", "14"}, // 10 business days, 14 calendar
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.instrucoes);
    motor.ListadeBoletos.Clear();
    TTitulo &t = novoTitulo(motor, "17", "1", EncodeDate(2025, 3, 10), Currency::fromInt(10));
    t.setTipoDiasProtesto(c.tipo);
    t.setDataProtesto(c.protesto);
    const QStringList r = remessa(1);
    EXPECT_EQ(r[1].mid(156, 4), c.instrucoes);
    EXPECT_EQ(r[1].mid(391, 2), c.dias);
  }

  // The title of the loop's last round is still in the list, with a protest count of 14, so
  // reading 15 below proves that the negativation days take that field over.
  TTitulo &t = motor.ListadeBoletos[0];
  t.setDiasDeNegativacao(15);
  EXPECT_EQ(remessa(1)[1].mid(391, 2), "15");
  // Instruction codes of the title's own go as they are; two equal ones are refused.
  t.setDiasDeNegativacao(0);
  t.setTipoDiasProtesto(diCorridos);
  t.setDataProtesto(EncodeDate(2025, 3, 20));
  // Sent as 09, the blank turned into a zero. It also takes the place of the 06 that the protest
  // date, 10 days after the due date, would have produced.
  t.Instrucao1 = QStringLiteral(" 9");
  t.Instrucao2 = QStringLiteral("00");
  EXPECT_EQ(remessa(1)[1].mid(156, 4), "0900");
  // Compared after the padding, since " 9" and "09" are treated as equal.
  t.Instrucao2 = QStringLiteral("09");
  EXPECT_EQ(mensagemErro([&] { remessa(1); }), "A Instrução1 não pode ser igual a Instrução2.");
}

TEST_F(BancoBrasilTest, Cnab400SevenDigitAgreementWritesType7) {
  motor.Cedente.Convenio = QStringLiteral("1234567");
  novoTitulo(motor, "17", "42", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  const QStringList r = remessa(2);
  ASSERT_EQ(r.size(), 4);
  // A 7-digit agreement does not fit the 6 columns used before, so these are zeros and the number
  // goes to columns 130-136 instead.
  EXPECT_EQ(r[0].mid(40, 6), "000000");
  EXPECT_EQ(r[0].mid(107, 22), QString(22, ' '));
  EXPECT_EQ(r[0].mid(129, 7), "1234567");
  EXPECT_EQ(r[0].mid(136, 258), QString(258, ' '));
  EXPECT_EQ(r[1].size(), 400);
  EXPECT_EQ(r[1].left(1), "7");
  EXPECT_EQ(r[1].mid(31, 7), "1234567");
  EXPECT_EQ(r[1].mid(63, 17), "12345670000000042"); // no check digit
  EXPECT_EQ(r[1].mid(80, 4), "0000");
  EXPECT_EQ(r[1].mid(91, 3), "019");
  // These zeros follow the 17-digit number's block, and the record keeps its 400 columns although
  // the fields are arranged differently from type 1.
  EXPECT_EQ(r[1].mid(94, 7), "0000000");
  EXPECT_EQ(r[1].mid(106, 4), "1701");
  EXPECT_EQ(r[2].left(1), "5");
  EXPECT_EQ(r[3].right(6), "000004");
}

TEST_F(BancoBrasilTest, WalletsSentWithoutNumber) {
  using enum TResponEmissao;
  // The two layouts do not agree on every row: wallet 11 issued by the customer goes without
  // number in CNAB 400 but keeps it in CNAB 240. Wallets 12 and 17 lose the number when the bank
  // issues the boleto, whereas wallet 18 keeps it.
  struct Case {
    const char *carteira;
    TResponEmissao respon;
    bool semNumero400, semNumero240;
  } cases[] = {
      {"11", tbCliEmite, true, false},    {"11", tbBancoEmite, true, true},
      {"31", tbBancoReemite, true, true}, {"17", tbCliEmite, false, false},
      {"17", tbBancoEmite, true, true},   {"12", tbBancoEmite, true, true},
      {"18", tbBancoEmite, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.carteira);
    motor.ListadeBoletos.Clear();
    motor.Cedente.ResponEmissao = c.respon;
    TTitulo &t = novoTitulo(motor, c.carteira, "0", EncodeDate(2025, 3, 20), Currency::fromInt(1));
    // With the title's number given as 0 this is 12345600000. A remittance that keeps the number
    // therefore shows the agreement and the digit 9, which cannot be taken for the zeros of a
    // title sent without one.
    const QString composto = layout().DocumentoDigitoNossoNumero(t);
    const QString digito = digitoBB(composto);
    motor.LayoutRemessa = TLayoutRemessa::c400;
    // The detail is record 1 here, but record 2 in CNAB 240, where a file header and a batch
    // header come first. The missing digit is a blank in the former and a zero in the latter.
    EXPECT_EQ(remessa(1)[1].mid(62, 12),
              c.semNumero400 ? QString(11, '0') + " " : composto + digito);
    motor.LayoutRemessa = TLayoutRemessa::c240;
    EXPECT_EQ(remessa(1)[2].mid(37, 20),
              c.semNumero240 ? QString(20, '0') : (composto + digito).leftJustified(20));
  }
}

TEST_F(BancoBrasilTest, Cnab240FileOfSeveralTitles) {
  motor.LayoutRemessa = TLayoutRemessa::c240;
  TTitulo &a = novoTitulo(motor, "17", "1", EncodeDate(2025, 3, 10), Currency::fromInt(150));
  a.setDataProtesto(EncodeDate(2025, 3, 20));
  // Title c is added between a and b, so its extra segment S falls in the middle and would expose
  // a sequence number that restarts or skips.
  TTitulo &c = novoTitulo(motor, "17", "3", EncodeDate(2025, 3, 10), Currency::fromInt(10));
  c.CarteiraEnvio = TCarteiraEnvio::tceBancoEmail;
  c.Sacado.Email = QStringLiteral("financeiro@padaria.com.br");
  c.Sacado.Pessoa = TPessoa::pJuridica;
  c.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  c.Sacado.NomeSacado = QStringLiteral("Padaria Pão de Açúcar Ltda");
  c.Sacado.Logradouro = QStringLiteral("Praça da Sé");
  c.Sacado.Numero = QStringLiteral("100");
  c.Sacado.Complemento = QStringLiteral("Sala 2");
  c.Sacado.Bairro = QStringLiteral("Sé");
  c.Sacado.CEP = QStringLiteral("01001-000");
  TTitulo &b = novoTitulo(motor, "17", "2", EncodeDate(2025, 4, 10), Currency::fromText("80.5"));
  b.ValorMoraJuros = 0.05;
  b.DataMoraJuros = EncodeDate(2025, 4, 11);
  b.PercentualMulta = 2;
  b.DataMulta = EncodeDate(2025, 4, 11);
  b.DataBaixa = EncodeDate(2025, 4, 25);
  b.Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
  const QStringList r = remessa(3);

  // File and batch headers, P Q R | P Q R S | P Q R, batch and file trailers.
  ASSERT_EQ(r.size(), 14);
  EXPECT_TRUE(larguraFixa(r, 240));
  const QString conta = QStringLiteral("01234") + "5" + "000000098765" + "4" + " ";
  // The file header has the beneficiary's name in capitals, while the batch header below keeps its
  // mixed case. Both carry the agreement padded to 9 digits and the same 020-column account block
  // held in conta.
  EXPECT_EQ(r[0], "001" + QStringLiteral("0000") + "0" + QString(9, ' ') + "2" + "11222333000181" +
                      "000123456" + "0014" + "17" + "019" + "  " + conta +
                      QStringLiteral("COMERCIO TARVIO LTDA").leftJustified(30) +
                      QStringLiteral("BANCO DO BRASIL").leftJustified(30) + QString(10, ' ') + "1" +
                      "10032025" + "143005" + "000003" + "030" + "00000" + QString(20, ' ') +
                      QString(20, '0') + QString(11, ' ') + "CSP" + "000" + QString(12, ' '));
  EXPECT_EQ(r[1], "0010001" + QStringLiteral("1R01") + "  " + "020" + " " + "2" +
                      "011222333000181" + "000123456" + "0014" + "17" + "019" + "  " + conta +
                      QStringLiteral("Comercio Tarvio Ltda").leftJustified(30) + QString(80, ' ') +
                      "00000003" + "10032025" + "00000000" + QString(33, ' '));
  // The sequence number runs through the whole batch across titles, from 00001 at record 2 to
  // 00010 at record 11.
  for (int i = 2; i < 12; ++i)
    EXPECT_EQ(r[i].mid(8, 5), QStringLiteral("%1").arg(i - 1, 5, 10, QLatin1Char('0'))) << i;
  const char *segmentos = "PQRPQRSPQR";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(r[2 + i].mid(13, 1), QString(QLatin1Char(segmentos[i]))) << i;

  // Title a, segment P field by field.
  const QString nn = QStringLiteral("12345600001") + digitoBB("12345600001");
  // Near the end, 3 with zeros says that there is no interest, and 1 with 10 asks for protest
  // after 10 days.
  EXPECT_EQ(r[2], "0010001" + QStringLiteral("3") + "00001" + "P" + " " + "01" + conta +
                      nn.leftJustified(20) + "7" + "1" + "1" + "22" // wallet 17 simple: "7"
                      + QStringLiteral("1234A").leftJustified(15) + "10032025" + "000000000015000" +
                      "00000 " + "02" + "N" + "01032025" + "3" + "00000000" + QString(15, '0') +
                      "0" + "00000000" + QString(45, '0') + QString(25, ' ') + "1" + "10" + "0" +
                      "000" + "09" + QString(10, '0') + " ");
  // Generating the file writes to the title: its species and interest code are changed to those of
  // this layout. The CNAB 400 detail has 01 in the place of this 02.
  EXPECT_EQ(a.EspecieDoc, "02"); // the title keeps the CNAB 240 code
  EXPECT_EQ(a.CodigoMora(), "3");

  // Title c: payer and e-mail segments.
  EXPECT_EQ(r[6], "0010001" + QStringLiteral("3") + "00005" + "Q" + " " + "01" + "2" +
                      "011222333000181" +
                      QStringLiteral("Padaria Pao de Acucar Ltda").leftJustified(40) +
                      QStringLiteral("Praca da Se 100 Sala 2").leftJustified(40) +
                      QStringLiteral("Se").leftJustified(15) + "01001000" +
                      QStringLiteral("Sao Paulo").leftJustified(15) + "SP" + "0" +
                      QString(15, '0') + QString(40, ' ') + "000" + QString(28, ' '));
  // Written for title c because its CarteiraEnvio is tceBancoEmail; a and b have no segment S.
  EXPECT_EQ(r[8], "0010001" + QStringLiteral("3") + "00007" + "S" + " " + "01" + "800" +
                      QStringLiteral("financeiro@padaria.com.br").leftJustified(140) + "00" +
                      QString(78, ' '));

  // Title b: interest, write-off days, fine and message.
  EXPECT_EQ(b.CodigoMora(), "1");
  EXPECT_EQ(r[9].mid(117, 24), "1" + QStringLiteral("11042025") + "000000000000005");
  // The last three digits of the first part are the days from 10 to 25 April. Title a has 1 and 10
  // in the same place, for its protest.
  EXPECT_EQ(r[9].mid(220, 9), "3000015" + QStringLiteral("09")); // no protest, 15 days
  EXPECT_EQ(r[11].mid(65, 24), "2" + QStringLiteral("11042025") + "000000000000200");
  EXPECT_EQ(r[11].mid(99, 40), QStringLiteral("Nao receber apos 30 dias").leftJustified(40));

  // 12 records in the batch: the ten segments plus the batch's own header and trailer. The file
  // trailer below counts one batch and all 14 records.
  EXPECT_EQ(r[12], "0010001" + QStringLiteral("5") + QString(9, ' ') + "000012" + QString(92, '0') +
                       QString(125, ' '));
  EXPECT_EQ(r[13], "0019999" + QStringLiteral("9") + QString(9, ' ') + "000001" + "000014" +
                       QString(211, ' '));
  EXPECT_EQ(remessa(4).size(), 14) << "counters start from zero for every file";
}

TEST_F(BancoBrasilTest, Cnab240WalletCodeAndIssue) {
  using enum TCaracTitulo;
  using enum TResponEmissao;
  // The first digit follows CaracTitulo for wallets such as 11 and 31, but wallets 18 and 51 give
  // 7 whatever it is, and wallet 17 gives 7 when simple. The second digit is the issuer: 1 bank, 2
  // customer, 4 reissued, 5 not reissued. The third is 1 for tceBanco, 2 for tceCedente and 3 for
  // tceBancoEmail, except that the tbBancoNaoReemite row has 2 with tceBanco.
  struct Case {
    const char *carteira;
    TCaracTitulo carac;
    TResponEmissao respon;
    TCarteiraEnvio envio;
    const char *codigo; // position 58, then 61-62
  } cases[] = {
      {"11", tcSimples, tbCliEmite, TCarteiraEnvio::tceCedente, "122"},
      {"12", tcSimples, tbBancoEmite, TCarteiraEnvio::tceBanco, "111"},
      {"17", tcVinculada, tbBancoEmite, TCarteiraEnvio::tceBancoEmail, "213"},
      {"11", tcCaucionada, tbBancoReemite, TCarteiraEnvio::tceBanco, "341"},
      {"17", tcDescontada, tbBancoReemite, TCarteiraEnvio::tceBancoEmail, "443"},
      {"31", tcVendor, tbBancoNaoReemite, TCarteiraEnvio::tceBanco, "552"},
      {"51", tcDiretaEspecial, tbCliEmite, TCarteiraEnvio::tceCedente, "722"},
      {"12", tcVinculada, tbCliEmite, TCarteiraEnvio::tceCedente, "722"},
      {"18", tcSimples, tbCliEmite, TCarteiraEnvio::tceCedente, "722"},
  };
  motor.LayoutRemessa = TLayoutRemessa::c240;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.codigo);
    motor.ListadeBoletos.Clear();
    motor.Cedente.ResponEmissao = c.respon;
    TTitulo &t = novoTitulo(motor, c.carteira, "5", EncodeDate(2025, 3, 20), Currency::fromInt(1));
    t.CaracTitulo = c.carac;
    t.CarteiraEnvio = c.envio;
    const QString p = remessa(1)[2];
    // Columns 59 and 60 are left out of the comparison; column 59 is checked on its own below and
    // is 1 for all rows.
    EXPECT_EQ(p.mid(57, 1) + p.mid(60, 2), c.codigo);
    EXPECT_EQ(p.mid(58, 1), "1");
  }
}

TEST(TarvioUtilBoleto, ServesBancoDoBrasil) {
  tarvio::testing::TempRoot pasta;
  QStringList linhas;
  // Stops the test if the tool could not run, since the lines below index its output. The folder
  // object must outlive the last check, which reads the size of the remittance the tool wrote.
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("bancobrasil.ini", pasta.path(), linhas));
  ASSERT_GE(linhas.size(), 12);
  EXPECT_EQ(linhas[0], "NossoNumero: 12345600001-" + digitoBB("12345600001"));
  const QString barras = valorImpresso(linhas[1]);
  // The free field is the composed number 12345600001, agency 1234, account 00098765 and wallet
  // 17.
  EXPECT_TRUE(febraban::codigoBarrasValido(barras, 1, QDate(2025, 3, 20), 15000,
                                           "12345600001123400098765" + QStringLiteral("17")));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[8], "NossoNumero: 12345600003-" + digitoBB("12345600003"));
  // A record takes 242 bytes on disk: 240 columns and a two-byte line end, present after the last
  // record too.
  EXPECT_EQ(QFile(valorImpresso(linhas[11])).size(),
            14 * 242); // 2 headers, P Q R of three titles, S of one, 2 trailers
}
