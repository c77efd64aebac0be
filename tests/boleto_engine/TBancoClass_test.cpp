/*
 * Checks the values a TBancoClass computes from a title: due date factor, barcode, digitable line,
 * instruction field and the codes and dates of a remittance. The tests call the base layout
 * directly, except that the barcode test goes through a subclass returning a chosen free field.
 * Barcode results are also compared with separate routines in the febraban namespace, so the
 * engine is not measured only against literals. Titles are created in the engine's own list and
 * changed step by step, so later expectations in a test depend on the assignments above them.
 */
#include "boleto/engine/TBancoClass.h"

#include "BoletoTestSetup.h"
#include "FebrabanCheck.h"
#include "boleto/engine/TMotorBoleto.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

namespace {

// A layout with a known free field, so that the base barcode and line can be checked alone.
class CampoLivreFixo : public TBancoClass {
public:
  // The number 999 is the bank code the barcode test then expects in the first three digits.
  explicit CampoLivreFixo(TBanco &owner) : TBancoClass(owner) { Numero = 999; }
  QString DefineCampoLivreCodigoBarras(TTitulo &) override { return campoLivre; }
  // The free field takes 25 of the barcode's 44 digits, so a replacement text must have that
  // length too.
  QString campoLivre = QStringLiteral("1234567890123456789012345");
};

class TBancoClassTest : public ::testing::Test {
protected:
  TMotorBoleto motor;
  // Declared after motor because it is built from motor.Banco: members are constructed in order of
  // declaration and destroyed in reverse, so the owner exists for the layout's whole life.
  TBancoClass base{motor.Banco};
};

} // namespace

// The factor counts days from 7 October 1997. It reaches 9999 on 21 February 2025 and goes on at
// 1000 the next day, so 10 March 2025, 16 days later, gives 1016. The second cycle has 9000 values
// and ends before 14 October 2049, which is 1000 again. Dates before the base and the zero date
// give "0000", and the time of day (+ 0.75) does not change the result.
TEST_F(TBancoClassTest, DueDateFactorRestartsAfter9999) {
  struct Case {
    TDateTime data;
    const char *fator;
  } cases[] = {
      {EncodeDate(2000, 7, 3), "1000"},
      {EncodeDate(2025, 2, 21), "9999"},
      {EncodeDate(2025, 2, 22), "1000"},
      {EncodeDate(2025, 2, 23), "1001"},
      {EncodeDate(2025, 3, 10), "1016"},
      {EncodeDate(2049, 10, 14), "1000"},
      {EncodeDate(2000, 7, 2), "0999"},
      {EncodeDate(1997, 10, 7), "0000"},
      {EncodeDate(1997, 10, 6), "0000"},
      {EncodeDate(1975, 11, 12), "0000"}, // 9000 days before the base: no restart backwards
      {tarvio::base::kZeroDate, "0000"},
      {EncodeDate(2000, 7, 3) + 0.75, "1000"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(base.FatorVencimento(c.data), c.fator) << qdate(c.data).toString().toStdString();
    // Dates before the base are checked only against the literal; the reference routine is asked
    // only from day 0 on.
    if (c.data >= EncodeDate(1997, 10, 7)) {
      EXPECT_EQ(base.FatorVencimento(c.data), febraban::fator(qdate(c.data)));
    }
  }
}

// 42 zeros and a last digit d weigh 2d, so d chooses the remainder.
TEST_F(TBancoClassTest, BarcodeCheckDigitWritesZeroTenAndElevenAsOne) {
  struct Case {
    char ultimo;
    const char *digito;
  } cases[] = {{'0', "1"}, {'6', "1"}, {'5', "1"}, {'1', "9"}, {'2', "7"}, {'9', "4"}};
  for (const Case &c : cases) {
    // These are the barcode's 43 digits without the check digit, which is what the method works
    // on.
    const QString digits = QString(42, QLatin1Char('0')) + QLatin1Char(c.ultimo);
    EXPECT_EQ(base.DigitoCodigoBarras(digits), c.digito) << c.ultimo;
    EXPECT_EQ(base.DigitoCodigoBarras(digits), QString::number(febraban::digitoGeral(digits)));
  }
}

TEST_F(TBancoClassTest, BarcodeAndDigitableLineFollowFebraban) {
  preencherCedente(motor);
  CampoLivreFixo banco(motor.Banco);
  struct Case {
    TDateTime vencimento;
    // Needs 64 bits: 9999999999, the largest amount that fits the ten-digit field, is beyond a
    // 32-bit integer.
    int64_t centavos;
    const char *campoLivre;
  } cases[] = {
      {EncodeDate(2025, 3, 10), 15000, "1234567890123456789012345"},
      {EncodeDate(2025, 2, 22), 1, "0000000000000000000000000"},
      {tarvio::base::kZeroDate, 0, "9999999999999999999999999"},
      {EncodeDate(2031, 12, 31), 9999999999, "0987654321098765432109876"},
  };
  for (const Case &c : cases) {
    TTitulo &t = motor.CriarTituloNaLista();
    t.setVencimento(c.vencimento);
    // The raw value of a Currency counts ten-thousandths, so cents are multiplied by 100: 15000
    // cents become 1500000, which is 150.00.
    t.setValorDocumento(Currency::fromRaw(c.centavos * 100));
    banco.campoLivre = QString::fromLatin1(c.campoLivre);
    const QString barras = banco.MontarCodigoBarras(t);
    // A title without a due date is passed to the reference check as a null QDate.
    EXPECT_TRUE(febraban::codigoBarrasValido(
        barras, 999, c.vencimento ? qdate(c.vencimento) : QDate(), c.centavos, banco.campoLivre));
    const QString linha = banco.MontarLinhaDigitavel(barras, t);
    EXPECT_TRUE(febraban::linhaDigitavelConfere(linha, barras));
    const QStringList campos = linha.split(QLatin1Char(' '));
    ASSERT_EQ(campos.size(), 5);
    EXPECT_EQ(campos[0].size(), 11);
    EXPECT_EQ(campos[1].size(), 12);
    EXPECT_EQ(campos[2].size(), 12);
    // The fourth field is the general check digit, at index 4 of the barcode. The fifth is the 14
    // digits after it: four of due date factor and ten of amount.
    EXPECT_EQ(campos[3], barras.mid(4, 1));
    EXPECT_EQ(campos[4], barras.mid(5, 14));
    EXPECT_EQ(linha.size(), 54);
    // The 54 characters are 11 + 12 + 12 + 1 + 14 plus four blanks. Taking out the blanks and the
    // dot in each of the first three fields leaves 47 digits.
    EXPECT_EQ(QString(linha).remove(QLatin1Char(' ')).remove(QLatin1Char('.')).size(), 47);
  }
}

// The field is two pairs of digits. A protest date supplies the days after the due date as the
// second pair, with 06 as the first when no instruction is given: five days make "0605". A
// write-off ten days after the due date gives "0310", keeping the second instruction, while one on
// the due date itself leaves "0102". Of 123 days only "12" is kept. The movement
// toRemessaOutrasOcorrencias gives "9999" whatever the instructions.
TEST_F(TBancoClassTest, InstructionField) {
  const TDateTime venc = EncodeDate(2025, 3, 10);
  struct Case {
    const char *i1, *i2;
    TDateTime protesto, baixa;
    TTipoOcorrencia movimento;
    const char *campo;
  } cases[] = {
      {"", "", venc + 5, 0, TTipoOcorrencia::toRemessaRegistrar, "0605"},
      {"7", "", venc + 15, 0, TTipoOcorrencia::toRemessaRegistrar, "0715"},
      {"1", "2", 0, 0, TTipoOcorrencia::toRemessaOutrasOcorrencias, "9999"},
      {"1", "2", 0, 0, TTipoOcorrencia::toRemessaRegistrar, "0102"},
      {" 1 ", "2", 0, venc, TTipoOcorrencia::toRemessaRegistrar, "0102"},
      {"1", "3", 0, venc + 10, TTipoOcorrencia::toRemessaRegistrar, "0310"},
      {"", "", venc + 123, 0, TTipoOcorrencia::toRemessaRegistrar, "0612"},
  };
  for (const Case &c : cases) {
    TTitulo &t = motor.CriarTituloNaLista();
    t.setVencimento(venc);
    t.Instrucao1 = QString::fromLatin1(c.i1);
    t.Instrucao2 = QString::fromLatin1(c.i2);
    t.setDataProtesto(c.protesto);
    t.DataBaixa = c.baixa;
    t.OcorrenciaOriginal.Tipo = c.movimento;
    EXPECT_EQ(base.CodigoInstrucoesRemessa(t), c.campo) << c.campo;
  }
}

// The same kind has a different code in each layout: DM is "02" in c240 and "01" in c400. Letter
// case does not matter. An unknown kind becomes "99" in c240 but passes through unchanged in c400.
TEST_F(TBancoClassTest, DocumentKindByLayout) {
  TTitulo &t = motor.CriarTituloNaLista();
  struct Case {
    TLayoutRemessa layout;
    const char *especie, *codigo;
  } cases[] = {{TLayoutRemessa::c240, "dm", "02"},  {TLayoutRemessa::c240, "CPR", "25"},
               {TLayoutRemessa::c240, "XYZ", "99"}, {TLayoutRemessa::c400, "DM", "01"},
               {TLayoutRemessa::c400, "bdp", "32"}, {TLayoutRemessa::c400, "XY", "XY"}};
  for (const Case &c : cases) {
    // The layout is set on the engine, not on base, which reaches it through its owner.
    motor.LayoutRemessa = c.layout;
    t.EspecieDoc = QString::fromLatin1(c.especie);
    EXPECT_EQ(base.DefineEspecieDoc(t), c.codigo) << c.especie;
  }
}

TEST_F(TBancoClassTest, RemittanceCodesOfATitle) {
  TTitulo &t = motor.CriarTituloNaLista();
  t.setVencimento(EncodeDate(2025, 3, 10));
  // With no interest on the title the code is "3" and the dates are zeros, as long as the format
  // asked for: eight or six characters.
  EXPECT_EQ(base.CodigoMoraRemessa(t), "3");
  EXPECT_EQ(base.DataMoraJurosRemessa(t, QStringLiteral("ddmmyyyy")), "00000000");
  EXPECT_EQ(base.DataMultaRemessa(t, QStringLiteral("ddmmyy")), "000000");
  t.ValorMoraJuros = 0.5;
  t.DataMoraJuros = EncodeDate(2025, 3, 11);
  t.PercentualMulta = 2;
  EXPECT_EQ(base.CodigoMoraRemessa(t), "1");
  t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  EXPECT_EQ(base.CodigoMoraRemessa(t), "2");
  // A code set explicitly wins over the one derived from CodigoMoraJuros, which is still
  // cjTaxaMensal here and gave "2" just before.
  t.setCodigoMora(QStringLiteral("1"));
  EXPECT_EQ(base.CodigoMoraRemessa(t), "1");
  EXPECT_EQ(base.DataMoraJurosRemessa(t, QStringLiteral("ddmmyyyy")), "11032025");
  EXPECT_EQ(base.DataMultaRemessa(t, QStringLiteral("ddmmyy")), "110325"); // day after due date
  EXPECT_EQ(base.CodigoMultaRemessa(t), "2");
  // The amount is written in cents and padded to the width asked for: 0.5 gives 50, then "000050".
  EXPECT_EQ(base.ValorJurosRemessa(6, t), "000050");
  EXPECT_EQ(base.CodigoTipoPessoaSacado(t), "01");
  EXPECT_EQ(base.CodigoTipoPessoaAvalista(t), "0");
  EXPECT_EQ(base.CodigoAceiteAN(t), "N");
  EXPECT_EQ(base.CodigoAceiteSN(t), "N");
  EXPECT_EQ(base.CodigoCarteiraEnvio(t), "2");
  EXPECT_EQ(base.TipoDescontoToString(TTipoDesconto::tdCancelamentoDesconto), "7");
  EXPECT_EQ(base.ReservadoHeaderArquivo(),
            QString(20, ' ') + "REMESSA-PRODUCAO    " + QString(29, ' '));
}

TEST_F(TBancoClassTest, NossoNumeroForTheRemittance) {
  TTitulo &t = motor.CriarTituloNaLista();
  EXPECT_EQ(base.NossoNumeroEDigitoRemessa(t).Digito, "0"); // never set: no digit
  t.setCarteira(QStringLiteral("9"));
  t.setNossoNumero(QStringLiteral("12345"));
  // Base digit: modulo 11, weights 2 to 9, over wallet "9" + "0000012345".
  EXPECT_EQ(base.NossoNumeroEDigitoRemessa(t).NossoNumero, "0000012345");
  EXPECT_EQ(base.NossoNumeroEDigitoRemessa(t).Digito, "2");
  motor.Cedente.ResponEmissao = TResponEmissao::tbBancoEmite;
  // When the bank issues the boleto, zeros go out even though the title still holds 12345.
  EXPECT_EQ(base.NossoNumeroEDigitoRemessa(t).NossoNumero, "0000000000");
  EXPECT_EQ(base.NossoNumeroEDigitoRemessa(t).Digito, "0");
}

TEST_F(TBancoClassTest, DefaultInterestAndFine) {
  TTitulo &t = motor.CriarTituloNaLista();
  t.setValorDocumento(Currency::fromText(QStringLiteral("100.35")));
  t.ValorMoraJuros = 1.5;
  EXPECT_DOUBLE_EQ(base.CalcularPadraoJuros(t), 1.51); // 1.50525, above the half
  t.CodigoMoraJuros = TCodigoJuros::cjValorMensal;
  // For cjValorMensal the 1.5 is already an amount, so the document value does not enter.
  EXPECT_DOUBLE_EQ(base.CalcularPadraoJuros(t), 1.5);
  t.PercentualMulta = 2;
  EXPECT_DOUBLE_EQ(base.CalcularPadraoMulta(t), 2);
  t.MultaValorFixo = true;
  EXPECT_DOUBLE_EQ(base.CalcularPadraoMulta(t), 200);
}
