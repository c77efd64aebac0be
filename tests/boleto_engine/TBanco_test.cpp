/*
 * Checks how TBanco hands its properties over to the layout object it currently holds, and how a
 * bank code is turned into a collection type. Choosing a type replaces the layout object, and
 * values such as number, name and field sizes then come from the new one. The payment place text
 * is derived from the layout's name until a caller sets its own. The table tests need no engine.
 */
#include "boleto/engine/TBanco.h"

#include "boleto/engine/BankTable.h"
#include "boleto/engine/TBancoClass.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/banks/Bradesco.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;

// Before any type is chosen there is already a layout object, the plain base class, so the
// properties can be read without a check for a missing layout.
TEST(TBanco, StartsWithTheUndefinedBaseLayout) {
  TMotorBoleto motor;
  EXPECT_EQ(motor.Banco.TipoCobranca(), TTipoCobranca::cobNenhum);
  EXPECT_EQ(motor.Banco.Numero(), 0);
  EXPECT_EQ(motor.Banco.Nome(), "Não definido");
  EXPECT_EQ(motor.Banco.TamanhoMaximoNossoNum(), 10);
  EXPECT_EQ(motor.Banco.TamanhoAgencia(), 4);
  EXPECT_EQ(motor.Banco.TamanhoConta(), 10);
  EXPECT_EQ(motor.Banco.CodigosMoraAceitos(), "12");
  EXPECT_EQ(motor.Banco.CodigosGeracaoAceitos(), "0123456789");
  EXPECT_EQ(motor.Banco.BancoClass().DigitosSequencialArquivoRemessa, 2);
}

TEST(TBanco, SelectingATypeReplacesTheLayout) {
  TMotorBoleto motor;
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  // The cast checks the concrete class: equal field values alone would not prove that the Bradesco
  // layout is in place.
  EXPECT_NE(dynamic_cast<TBancoBradesco *>(&motor.Banco.BancoClass()), nullptr);
  const TBancoClass &b = motor.Banco.BancoClass();
  EXPECT_EQ(b.Numero, 237);
  EXPECT_EQ(b.Digito, 2);
  EXPECT_EQ(b.Nome, "BRADESCO");
  EXPECT_EQ(b.TamanhoAgencia, 4);
  EXPECT_EQ(b.TamanhoConta, 7);
  EXPECT_EQ(b.TamanhoCarteira, 2);
  EXPECT_EQ(b.TamanhoMaximoNossoNum, 11);
  EXPECT_EQ(b.LayoutVersaoArquivo, 84);
  EXPECT_EQ(b.LayoutVersaoLote, 42);
  EXPECT_EQ(b.DensidadeGravacao, "06250");
  EXPECT_EQ(b.CodParametroMovimento, "MX");
  EXPECT_EQ(b.ModuloMultiplicadorFinal, 7);
  EXPECT_EQ(b.CodigosMoraAceitos, "123");

  // A bank of the table whose layout is not written yet gets the base class.
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBanrisul);
  // A new reference is taken because the selection has put another object in the place of the one
  // b refers to.
  const TBancoClass &layout = motor.Banco.BancoClass();
  // typeid compares the exact dynamic type. A dynamic_cast to TBancoClass would also succeed for a
  // layout derived from it.
  EXPECT_EQ(typeid(layout), typeid(TBancoClass));
  EXPECT_EQ(motor.Banco.Numero(), 0);
}

TEST(TBanco, LocalPaymentFollowsTheLayoutUntilSet) {
  TMotorBoleto motor;
  EXPECT_EQ(motor.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
  motor.Banco.setTipoCobranca(TTipoCobranca::cobBradesco);
  EXPECT_EQ(motor.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do BRADESCO");
  motor.Banco.setLocalPagamento(QStringLiteral("PAGAR EM QUALQUER BANCO  "));
  // Blanks at the end of the text are dropped.
  EXPECT_EQ(motor.Banco.LocalPagamento(), "PAGAR EM QUALQUER BANCO");
  motor.Banco.setTipoCobranca(TTipoCobranca::cobNenhum);
  EXPECT_EQ(motor.Banco.LocalPagamento(), "PAGAR EM QUALQUER BANCO"); // a text of one's own stays
}

// Code 104 is shared by two collection types, so it needs the layout text SIGCB or SICOB, and
// without one of them there is no answer. For 341 the text "240" makes no difference. Codes not in
// the table, 0 among them, give an empty optional rather than a default type.
TEST(BankTable, BankCodesSelectCollectionTypes) {
  struct Case {
    int codigo;
    const char *layout;
    std::optional<TTipoCobranca> tipo;
  } cases[] = {
      {1, "", TTipoCobranca::cobBancoDoBrasil},
      {237, "", TTipoCobranca::cobBradesco},
      {341, "240", TTipoCobranca::cobItau},
      {104, "SIGCB", TTipoCobranca::cobCaixaEconomica},
      {104, "SICOB", TTipoCobranca::cobCaixaSicob},
      {104, "240", std::nullopt},
      {104, "", std::nullopt},
      {756, "", TTipoCobranca::cobBancoob},
      {999, "", std::nullopt},
      {0, "", std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(tipoCobrancaDoBanco(c.codigo, QString::fromLatin1(c.layout)), c.tipo) << c.codigo;
  // The table holds the name as UTF-8 bytes. Reading them as Latin-1 would turn the "ô" and
  // similar letters into two characters each.
  EXPECT_EQ(QString::fromUtf8(identidadeDoBanco(TTipoCobranca::cobBancoDaAmazonia).Nome),
            "Banco da Amazônia");
}
