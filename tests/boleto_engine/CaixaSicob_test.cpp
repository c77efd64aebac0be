/*
 * Runs the engine with the cobCaixaSicob rules and compares what it prints and writes with values
 * worked out apart from it. The fixture selects the bank and the beneficiary code; each fixture
 * test then sets up the shared motor, adds titles to its list, and asks motor.Banco for the
 * number, barcode and digitable line or generates a CNAB 400 file. Check digits are recomputed by
 * the local helpers, not read back from the engine. Agreement, wallet and wallet type together
 * decide the number's prefix and length, so the table tests set the agreement before they create a
 * title. The last test goes through the command-line tool instead of motor.
 */
#include "boleto/engine/banks/CaixaSicob.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// Caixa's published rule, worked out here on its own with the usual weights: modulo 11 with
// weights 2 to 9 from the right; 11 - remainder, where 10 and 11 give 0.
int modulo11(const QString &digits) {
  int soma = 0;
  // The index counts from the rightmost digit, and i % 8 takes the weight back to 2 after 9. For
  // 9000000123 the sum is 3*2 + 2*3 + 1*4 + 9*3 = 43, because the leading 9 is the tenth digit
  // from the right and has weight 3 again; the remainder is 10.
  for (int i = 0; i < digits.size(); ++i)
    soma += digits[digits.size() - 1 - i].digitValue() * (2 + i % 8);
  return soma % 11;
}

QString digitoNossoNumero(const QString &digits) {
  // The remainder lies between 0 and 10, so dv lies between 1 and 11. Remainder 10 gives 1, as for
  // 9000000123; remainders 1 and 0 give 10 and 11, which do not fit in one digit.
  const int dv = 11 - modulo11(digits);
  return QString::number(dv >= 10 ? 0 : dv);
}

// The beneficiary code's digit: 0 for remainders 0 and 1, else 11 - remainder.
QString digitoCedente(const QString &digits) {
  // For 123487012345678 the weighted sum is 269, the remainder is 5 and the digit is 6.
  const int resto = modulo11(digits);
  return QString::number(resto < 2 ? 0 : 11 - resto);
}

// Agency 1234-5, account 98765-4, Convenio 123456.
class CaixaSicobTest : public BancoTest {
protected:
  // The eleven digits leave out the agency. Tests put 1234 in front of them to get the fifteen
  // digits that follow the nosso número in the usual free field.
  CaixaSicobTest() : BancoTest(TTipoCobranca::cobCaixaSicob) {
    motor.Cedente.CodigoCedente = QStringLiteral("87012345678"); // operation 870, account
  }
};

} // namespace

// The wallet picks the prefix: SR gives 82 and eight digits, CS keeps its ten digits, and CR, DE
// and the unknown XY give 9 and nine digits. An 870 agreement with electronic SR is the exception,
// with 8 and fourteen digits.
TEST_F(CaixaSicobTest, NossoNumeroBarcodeAndLineForEachWallet) {
  // Four agency digits and eleven code digits; with a ten-digit nosso número they fill the 25
  // positions of the free field. The fifteen-digit number leaves room for only ten others, so that
  // case spells out its own free field: 5 + 4 + 2 + 14 digits.
  const QString agenciaCedente = QStringLiteral("1234") + "87012345678";
  struct Case {
    const char *convenio, *carteira;
    TTipoCarteira tipo;
    // nn is the number as the caller gives it, composto the number after prefix and padding but
    // without its check digit. Excess digits are cut from the left: 12345678901234 in the simple
    // SR case keeps 78901234 after the 82.
    const char *nn, *composto;
    QString campoLivre;
  } cases[] = {
      {"123456", "CR", TTipoCarteira::tctSimples, "123", "9000000123",
       "9000000123" + agenciaCedente},
      {"123456", "CR", TTipoCarteira::tctSimples, "9", "9000000009", // remainder 10: "0"
       "9000000009" + agenciaCedente},
      {"123456", "CS", TTipoCarteira::tctSimples, "1234567890", "1234567890",
       "1234567890" + agenciaCedente},
      {"123456", "SR", TTipoCarteira::tctEletronica, "42", "8200000042",
       "8200000042" + agenciaCedente},
      {"870123", "SR", TTipoCarteira::tctSimples, "12345678901234", "8278901234",
       "8278901234" + agenciaCedente},
      {"870123", "SR", TTipoCarteira::tctEletronica, "12345678901234", "812345678901234",
       QStringLiteral("45678") + "1234" + "87" + "12345678901234"},
      {"123456", "DE", TTipoCarteira::tctSimples, "5", "9000000005", "9000000005" + agenciaCedente},
      {"123456", "XY", TTipoCarteira::tctSimples, "5", "9000000005", "9000000005" + agenciaCedente},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.convenio) + " " + c.carteira + " " + c.nn);
    motor.ListadeBoletos.Clear();
    // Must come before novoTitulo, since the agreement sets how long a number may be: the
    // fourteen-digit cases fit only under the 870 agreement, where SR allows 15.
    motor.Cedente.Convenio = QString::fromLatin1(c.convenio);
    motor.Cedente.TipoCarteira = c.tipo;
    TTitulo &t =
        novoTitulo(motor, c.carteira, c.nn, EncodeDate(2025, 3, 20), Currency::fromInt(1000));
    const QString composto = QString::fromLatin1(c.composto);
    EXPECT_EQ(motor.Banco.BancoClass().DocumentoDigitoNossoNumero(t), composto);
    EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t), composto + "-" + digitoNossoNumero(composto));
    const QString barras = motor.Banco.MontarCodigoBarras(t);
    // The amount is passed in cents, so 1000 becomes 100000.
    EXPECT_TRUE(
        febraban::codigoBarrasValido(barras, 104, QDate(2025, 3, 20), 100000, c.campoLivre));
    EXPECT_TRUE(
        febraban::linhaDigitavelConfere(motor.Banco.MontarLinhaDigitavel(barras, t), barras));
  }
  // Pins the helper itself at the edge: 9*2 + 9*3 = 45 leaves remainder 1, 11 - 1 is 10, and 10 is
  // written as 0.
  EXPECT_EQ(digitoNossoNumero("9000000009"), "0");
}

// Worked out by hand from the FEBRABAN rules for wallet CR and nosso número 123.
TEST_F(CaixaSicobTest, GoldenBarcodeAndDigitableLine) {
  TTitulo &t = novoTitulo(motor, "CR", "123", EncodeDate(2025, 3, 20), Currency::fromInt(1000));
  const QString barras = motor.Banco.MontarCodigoBarras(t);
  // Read as 104, currency 9, check digit 1, due date factor 1026, amount 0000100000, then the free
  // field 9000000123 1234 87012345678. The literal does not depend on the helpers, so an error
  // shared by a helper and the engine would still show here.
  EXPECT_EQ(barras, "10491102600001000009000000123123487012345678");
  // The free field is cut into 5, 10 and 10 digits, each group closed by its own check digit (2, 1
  // and 5); the barcode's digit, factor and amount follow.
  EXPECT_EQ(motor.Banco.MontarLinhaDigitavel(barras, t),
            "10499.00002 00123.123481 70123.456785 1 10260000100000");
  EXPECT_EQ(motor.Banco.MontarCampoNossoNumero(t), "9000000123-1");
}

TEST_F(CaixaSicobTest, PrintedBeneficiaryCodeAndBankTexts) {
  TTitulo &t = novoTitulo(motor, "CR", "1", EncodeDate(2025, 3, 20), Currency::fromInt(1));
  EXPECT_EQ(motor.Cedente.Agencia(), "01234");
  EXPECT_EQ(motor.Cedente.Conta(), "00098765");
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t),
            "1234.870.12345678-" + digitoCedente("123487012345678"));
  EXPECT_EQ(digitoCedente("123487012345678"), "6");
  // The last eight digits are the account, and the 12 left in front is padded to operation 012.
  // The check digit is then taken over the padded form with the agency, 123401212345678.
  motor.Cedente.CodigoCedente = QStringLiteral("1212345678"); // read from its end
  EXPECT_EQ(motor.Banco.MontarCampoCodigoCedente(t),
            "1234.012.12345678-" + digitoCedente("123401212345678"));
  EXPECT_EQ(t.LocalPagamento, "Preferencialmente nas Casas Lotéricas até o valor limite");
  // Fatal on purpose: the next line indexes element 0, which an empty list does not have.
  ASSERT_EQ(motor.Banco.OrientacoesBanco().size(), 1);
  EXPECT_TRUE(motor.Banco.OrientacoesBanco()[0].contains("0800 726 0101"));
  EXPECT_EQ(motor.Banco.Numero(), 104);
  EXPECT_EQ(motor.Banco.Nome(), "Caixa Economica Federal");
}

// Only the 870 agreement together with SR gets fifteen positions; either of them alone stays at
// ten. Shorter numbers are stored padded with zeros to that length.
TEST_F(CaixaSicobTest, NossoNumeroLengthByWalletAndAgreement) {
  struct Case {
    const char *convenio, *carteira, *nn, *armazenado;
    int maximo;
  } cases[] = {
      {"123456", "CR", "123", "0000000123", 10},
      {"123456", "SR", "123", "0000000123", 10},
      {"870123", "SR", "123", "000000000000123", 15},
      {"870123", "CS", "123", "0000000123", 10},
  };
  for (const Case &c : cases)
    conferirTamanhoNossoNumero(c.convenio, c.carteira, c.nn, c.armazenado, c.maximo);
}

TEST_F(CaixaSicobTest, AgencyDigitIsOptional) {
  novoTitulo(motor, "CR", "1", EncodeDate(2025, 3, 20), Currency::fromInt(10));
  motor.Cedente.AgenciaDigito.clear();
  // Header, one title and trailer: the file is still written although the agency digit is empty.
  EXPECT_EQ(remessa(1).size(), 3);
  conferirDadosObrigatorios([&] { remessa(1); }, DigitoAgencia::opcional);
}

// One file holds three titles that differ in protest, charges, wallet and payer. QString::mid
// counts from 0, so mid(76, 30) reads positions 77 to 106 of the layout.
TEST_F(CaixaSicobTest, Cnab400FileOfSeveralTitles) {
  TTitulo &a = novoTitulo(motor, "CR", "123", EncodeDate(2025, 3, 10), Currency::fromInt(150));
  // Ten days after the due date of 10 March; the count comes out as the "10" near the end of this
  // title's record.
  a.setDataProtesto(EncodeDate(2025, 3, 20));
  TTitulo &b = novoTitulo(motor, "CR", "124", EncodeDate(2025, 4, 10), Currency::fromInt(1000));
  b.NumeroDocumento = QStringLiteral("1234B");
  b.PercentualMulta = 2;
  b.ValorMoraJuros = 0.33;
  b.DataMoraJuros = EncodeDate(2025, 4, 11);
  b.Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
  TTitulo &c =
      novoTitulo(motor, "CS", "1234567890", EncodeDate(2025, 5, 10), Currency::fromInt(10));
  pagadorPadaria(c.Sacado);
  // All titles must be complete before this call. a and b are still read after it, so their
  // references have to survive the later additions to the list.
  const QStringList r = registros(conteudo(motor.GerarRemessa(7)));

  ASSERT_EQ(r.size(), 5);
  EXPECT_TRUE(cnab400(r));
  EXPECT_TRUE(emMaiusculas(r));
  // Agency 1234, the eleven-digit code and its check digit 6, sixteen characters in the header and
  // in title a's record.
  const QString codigoCedente = QStringLiteral("1234870123456786");
  EXPECT_EQ(r[0], "01REMESSA01COBRANCA       " + codigoCedente + "    " +
                      QStringLiteral("COMERCIO TARVIO LTDA").leftJustified(30) + "104" +
                      "C ECON FEDERAL " + "100325" + QString(289, ' ') + "00007" + "000001");
  EXPECT_EQ(r[4], "9" + QString(393, ' ') + "000005");

  // Title a, field by field: protested 10 days after the due date.
  const QString esperado =
      QStringLiteral("1") + "02" + "11222333000181" + codigoCedente // 1-33
      + "  " + "00" + QString(25, ' ')                              // 34-62
      + "9000000123" + digitoNossoNumero("9000000123") + "   "      // 63-76 nosso número
      + QString(30, ' ') + "12" + "01"                              // 77-110 wallet CR, register
      + "1234A     " + "100325" + "0000000015000"                   // 111-139
      + "104" + "00000" + "01" + "N" + "010325"                     // 140-156
      + "00" + "00" + QString(13, '0')                              // 157-173 no instruction
      + "000000" + QString(39, '0')                                 // 174-218
      + "01" + "00011144477735"                                     // 219-234 payer
      + QStringLiteral("JOSE DA CONCEICAO").leftJustified(40) +
      QStringLiteral("RUA DAS ACACIAS, 45").leftJustified(40) +
      QStringLiteral("CENTRO").leftJustified(12) + "01310100" +
      QStringLiteral("SAO PAULO").leftJustified(15) + "SP" // 315-351
      + "000000" + "0000000000"                            // 352-367 no interest, fine
      + QStringLiteral("JOSE DA CONCEICAO").leftJustified(22) + "00" + "10" + "1" + "000002";
  // Compares the whole record at once, so a field of the wrong width shows up even if its own
  // content is right.
  EXPECT_EQ(r[1], esperado);
  EXPECT_TRUE(a.Instrucao1.isEmpty());

  // Title b: no protest, so instruction "07"; interest, its date and a 2 % fine on R$ 1.000,00.
  EXPECT_EQ(b.Instrucao1, "07");
  EXPECT_EQ(r[2].mid(76, 30), QStringLiteral("NAO RECEBER APOS 30 DIAS").leftJustified(30));
  // Instructions 07 and 00, then interest of 0.33 as 33 cents in thirteen digits.
  EXPECT_EQ(r[2].mid(156, 17), "0700" + QStringLiteral("0000000000033"));
  // The fine goes out as an amount, not a rate: 2 % of 1000.00 is 20.00, written as 2000 cents.
  EXPECT_EQ(r[2].mid(351, 16), "110425" + QStringLiteral("0000002000"));
  EXPECT_EQ(r[2].mid(389, 4), "0000");

  // Title c: wallet CS sends no number; company payer, accents removed, names cut.
  EXPECT_EQ(r[3].mid(62, 11), "0000000000 ");
  EXPECT_EQ(r[3].mid(106, 2), "11");
  EXPECT_EQ(r[3].mid(218, 16), "0211222333000181");
  EXPECT_EQ(r[3].mid(234, 40), "PADARIA PAO DE ACUCAR COMERCIO DE ALIMEN");
  EXPECT_EQ(r[3].mid(274, 40), QStringLiteral("PRACA DA SE, 100 SALA 2").leftJustified(40));
  EXPECT_EQ(r[3].mid(314, 37), QStringLiteral("SE").leftJustified(12) + "01001000" +
                                   QStringLiteral("BRASILIA").leftJustified(15) + "DF");
  // The same name is cut at 22 characters here and at 40 in the payer field; the cut falls after a
  // blank, which is kept.
  EXPECT_EQ(r[3].mid(367, 22), "PADARIA PAO DE ACUCAR ");
}

TEST_F(CaixaSicobTest, Cnab400NumberFieldByWallet) {
  using enum TResponEmissao;
  struct Case {
    const char *convenio, *carteira;
    TResponEmissao respon;
    // A null campo means that the record must carry ten zeros and a blank in place of the number.
    const char *nn, *campo, *codigo; // positions 63-73 and 107-108
  } cases[] = {
      {"123456", "CR", tbCliEmite, "5", "9000000005", "12"},
      {"123456", "CR", tbBancoEmite, "5", nullptr, "12"},
      {"123456", "CS", tbCliEmite, "5", nullptr, "11"},
      {"123456", "XY", tbCliEmite, "5", nullptr, "11"},
      {"123456", "SR", tbBancoEmite, "5", "8200000005", "14"},
      {"123456", "DE", tbCliEmite, "5", "9000000005", "41"},
      // Electronic SR of an 870 agreement: only the first 10 of its 15 characters.
      {"870123", "SR", tbCliEmite, "12345678901234", "8123456789", "14"},
  };
  motor.Cedente.TipoCarteira = TTipoCarteira::tctEletronica;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.carteira) + " " + c.nn);
    motor.ListadeBoletos.Clear();
    motor.Cedente.Convenio = QString::fromLatin1(c.convenio);
    motor.Cedente.ResponEmissao = c.respon;
    TTitulo &t = novoTitulo(motor, c.carteira, c.nn, EncodeDate(2025, 3, 20), Currency::fromInt(1));
    const QString composto = motor.Banco.BancoClass().DocumentoDigitoNossoNumero(t);
    const QString detalhe = remessa(1)[1];
    // The digit covers the whole composed number, even where the field holds only part of it. For
    // 812345678901234 the sum is 361, remainder 9, digit 2; the ten characters sent, 8123456789,
    // would give 5 on their own.
    const QString campo =
        c.campo == nullptr ? QStringLiteral("0000000000 ") : c.campo + digitoNossoNumero(composto);
    EXPECT_EQ(detalhe.mid(62, 11), campo);
    EXPECT_EQ(detalhe.mid(106, 2), c.codigo);
  }
}

TEST_F(CaixaSicobTest, MovementCodesAndRecordType) {
  struct Case {
    TTipoOcorrencia tipo;
    const char *codigo;
  } cases[] = {{TTipoOcorrencia::toRemessaRegistrar, "01"},
               {TTipoOcorrencia::toRemessaBaixar, "02"},
               {TTipoOcorrencia::toRemessaCancelarDesconto, "32"},
               {TTipoOcorrencia::toRemessaDispensarJuros, "11"},
               {TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto, "10"}};
  // One title serves all rounds: only its movement type changes, and the file is generated anew
  // each time.
  TTitulo &t = novoTitulo(motor, "CR", "5", EncodeDate(2025, 3, 20), Currency::fromInt(1));
  for (const Case &c : cases) {
    t.OcorrenciaOriginal.Tipo = c.tipo;
    EXPECT_EQ(remessa(1)[1].mid(108, 2), c.codigo);
  }
  // The length of the agreement decides the record type: with seven digits the title record starts
  // with 7, with the fixture's six digits it starts with 1.
  motor.Cedente.Convenio = QStringLiteral("1234567");
  EXPECT_EQ(remessa(1)[1].left(1), "7");
}

TEST(TarvioUtilBoleto, ServesCaixaSicob) {
  tarvio::testing::TempRoot pasta;
  QStringList linhas;
  // A fatal failure inside a helper ends only the helper; the wrapper stops this test too, before
  // it reads lines that may not exist.
  ASSERT_NO_FATAL_FAILURE(rodarTarvioUtil("caixasicob.ini", pasta.path(), linhas));
  ASSERT_GE(linhas.size(), 12);
  EXPECT_EQ(linhas[0], "NossoNumero: 9000000123-1");
  const QString barras = valorImpresso(linhas[1]);
  EXPECT_TRUE(febraban::codigoBarrasValido(barras, 104, QDate(2025, 3, 20), 15000,
                                           "9000000123" + QStringLiteral("123487012345678")));
  EXPECT_EQ(linhas[2], "LinhaDigitavel: " + febraban::linhaDigitavel(barras));
  EXPECT_EQ(linhas[4], "NossoNumero: 1234567890-" + digitoNossoNumero("1234567890"));
  EXPECT_EQ(linhas[8], "NossoNumero: 8200000042-" + digitoNossoNumero("8200000042"));
  // Each record is 400 characters and a two-character line end.
  EXPECT_EQ(QFile(valorImpresso(linhas[11])).size(), 5 * 402); // header, three titles, trailer
}
