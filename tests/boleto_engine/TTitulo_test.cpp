/*
 * Checks what a title takes over when the engine creates it and how its setters normalise or
 * refuse values. Bank and beneficiary are configured before CriarTituloNaLista, since the defaults
 * are drawn from them at that moment, and some setters consult them again later. Values the bank
 * does not accept raise an error and leave the stored one alone, while the due date, the protest
 * date and the protest days are kept in step with one another.
 */
#include "boleto/engine/TTitulo.h"

#include "BoletoTestSetup.h"
#include "FixedClock.h"
#include "boleto/engine/TMotorBoleto.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;
using namespace boletotest;

TEST(TTitulo, DefaultsComeFromTheBankAndTheBeneficiary) {
  // The clock is fixed before the title is created, so the processing time can be compared
  // exactly. It is declared ahead of the scope that uses it and is therefore destroyed after it.
  const tarvio::testing::FixedClock relogio(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
  const tarvio::platform::ScopedClock fixo(relogio);
  TMotorBoleto motor;
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  motor.Cedente.ResponEmissao = TResponEmissao::tbBancoEmite;
  motor.Cedente.CaracTitulo = TCaracTitulo::tcVinculada;
  const TTitulo &t = motor.CriarTituloNaLista();
  EXPECT_EQ(t.LocalPagamento, "Pagar preferencialmente nas agencias do BRADESCO");
  EXPECT_EQ(t.CarteiraEnvio, TCarteiraEnvio::tceBanco);
  EXPECT_EQ(t.CaracTitulo, TCaracTitulo::tcVinculada);
  EXPECT_EQ(t.EspecieDoc, "DM");
  EXPECT_EQ(t.Aceite, TAceiteTitulo::atNao);
  EXPECT_EQ(t.CodigoGeracao(), "2");
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRemessaRegistrar);
  EXPECT_EQ(t.DataProcessamento, EncodeDate(2025, 3, 10) + tarvio::base::EncodeTime(9, 30, 0));
  // The change shows in the next title created, as CarteiraEnvio is derived from ResponEmissao at
  // creation.
  motor.Cedente.ResponEmissao = TResponEmissao::tbCliEmite;
  EXPECT_EQ(motor.CriarTituloNaLista().CarteiraEnvio, TCarteiraEnvio::tceCedente);
}

TEST(TTitulo, NossoNumeroKeepsDigitsUpToTheBankMaximum) {
  TMotorBoleto motor;
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco); // maximum 11
  TTitulo &t = motor.CriarTituloNaLista();
  t.setNossoNumero(QStringLiteral("12.345"));
  EXPECT_EQ(t.NossoNumero(), "00000012345");
  t.setNossoNumero(QStringLiteral("12345678901"));
  EXPECT_EQ(t.NossoNumero(), "12345678901");
  // Twelve digits raise an error instead of being cut, and the number stored before stays.
  EXPECT_EQ(mensagemErro([&] { t.setNossoNumero(QStringLiteral("123456789012")); }),
            "Tamanho Máximo do Nosso Número é: 11");
  EXPECT_EQ(t.NossoNumero(), "12345678901");
}

TEST(TTitulo, WalletIsZeroFilledOnlyWhenNumeric) {
  TMotorBoleto motor;
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco); // wallet size 2
  TTitulo &t = motor.CriarTituloNaLista();
  struct Case {
    // Unlike the bank number, a wallet that is too long is cut: "123" becomes "12". A lone "0" is
    // not filled.
    const char *valor, *carteira;
  } cases[] = {{"9", "09"}, {" 9 ", "09"}, {"SR", "SR"}, {"0", "0"}, {"123", "12"}};
  for (const Case &c : cases) {
    t.setCarteira(QString::fromLatin1(c.valor));
    EXPECT_EQ(t.Carteira(), c.carteira) << c.valor;
  }
}

TEST(TTitulo, AmountIsRoundedByAbnt) {
  TMotorBoleto motor;
  TTitulo &t = motor.CriarTituloNaLista();
  // An exact half goes to the even cent: 1.2250 falls to 1.22 and 1.2350 rises to 1.24. Anything
  // above the half rises, as 1.2251 does to 1.23.
  struct Case {
    const char *valor, *arredondado;
  } cases[] = {{"1.2250", "1.2200"},
               {"1.2350", "1.2400"},
               {"1.2251", "1.2300"},
               {"10.005", "10.0000"},
               {"99.9999", "100.0000"}};
  for (const Case &c : cases) {
    t.setValorDocumento(Currency::fromText(QString::fromLatin1(c.valor)));
    EXPECT_EQ(t.ValorDocumento().toPlainText(), c.arredondado) << c.valor;
  }
}

TEST(TTitulo, CodesMustBeAcceptedByTheBank) {
  TMotorBoleto motor;
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco); // mora "123"
  TTitulo &t = motor.CriarTituloNaLista();
  t.setCodigoMora(QStringLiteral("3"));
  EXPECT_EQ(t.CodigoMora(), "3");
  EXPECT_EQ(mensagemErro([&] { t.setCodigoMora(QStringLiteral("4")); }),
            "Código de Mora/Juros informado não é permitido para este banco!");
  EXPECT_EQ(t.CodigoMora(), "3");

  t.setCodigoGeracao(QStringLiteral("7"));
  EXPECT_EQ(mensagemErro([&] { t.setCodigoGeracao(QStringLiteral("X")); }),
            "Código de Geração Inválido!");
  EXPECT_EQ(mensagemErro([&] { t.setCodigoGeracao(QStringLiteral("25X")); }),
            "Código de Geração Inválido!");
  motor.Cedente.ResponEmissao = TResponEmissao::tbBancoEmite; // three characters pass then
  t.setCodigoGeracao(QStringLiteral("25X"));
  EXPECT_EQ(t.CodigoGeracao(), "25X");
}

TEST(TTitulo, ProtestDateAndDaysFollowEachOther) {
  TMotorBoleto motor;
  TTitulo &t = motor.CriarTituloNaLista();
  const TDateTime venc = EncodeDate(2025, 3, 7); // a Friday
  t.setDiasDeProtesto(5);
  EXPECT_EQ(t.DataProtesto(), 0); // nothing to count from yet
  // The five days set earlier take effect now: 7 March plus 5 gives the 12th.
  t.setVencimento(venc);
  EXPECT_EQ(t.DataProtesto(), venc + 5);
  t.setDataProtesto(venc + 10);
  EXPECT_EQ(t.DiasDeProtesto(), 10);
  t.setDiasDeProtesto(3);
  EXPECT_EQ(t.DataProtesto(), venc + 3);

  t.setTipoDiasProtesto(TTipoDiasIntrucao::diUteis);
  t.setDiasDeProtesto(3); // Monday, Tuesday, Wednesday
  EXPECT_EQ(t.DataProtesto(), EncodeDate(2025, 3, 12));
  t.setDataProtesto(EncodeDate(2025, 3, 15)); // Saturday moves to Monday 17
  EXPECT_EQ(t.DataProtesto(), EncodeDate(2025, 3, 17));
  // The count follows the moved date: 10 to 14 March are five working days and the 17th is the
  // sixth.
  EXPECT_EQ(t.DiasDeProtesto(), 6);

  // These days are counted by the calendar, although the protest count is set to working days.
  t.setDataNegativacao(venc + 20);
  EXPECT_EQ(t.DiasDeNegativacao(), 20);
  // Date zero means no protest and takes the day count back to zero.
  t.setDataProtesto(0);
  EXPECT_EQ(t.DiasDeProtesto(), 0);
}
