#include "boleto/engine/TCalcDigito.h"

#include <gtest/gtest.h>

using namespace tarvio::boleto;

// Expected sums worked by hand: each digit from the right times its weight, the weights running
// from MultIni to MultFim and wrapping (descending when MultIni > MultFim).
TEST(TCalcDigito, WeightsFormulasAndResults) {
  using enum TCalcDigFormula;
  struct Case {
    const char *docto;
    int ini, fim, atu;
    TCalcDigFormula formula;
    int soma, modulo, digito;
  } cases[] = {
      {"12345", 2, 9, 0, frModulo11, 50, 6, 5},
      {"123456789012", 2, 9, 0, frModulo11, 272, 8, 3}, // weights wrap 9 -> 2
      {"0", 2, 9, 0, frModulo11, 0, 0, 0},              // remainder below 2 gives 0
      {"12A45", 2, 9, 0, frModulo11, 38, 5, 6},         // a non-digit counts as 0
      {"2222222", 2, 7, 5, frModulo11, 64, 9, 2},       // first weight MultAtu: 5, 6, 7, 2, …
      {"12345", 9, 2, 0, frModulo11, 115, 5, 6},        // descending 9, 8, 7, …
      {"111111111", 9, 2, 0, frModulo11, 53, 9, 2},     // descending wraps 2 -> 9
      {"01230067896", 1, 2, 2, frModulo10, 37, 7, 3},   // weights 2, 1, 2, …
      {"9", 1, 2, 2, frModulo10, 9, 9, 1},              // 18 counts as 1 + 8
      {"0", 1, 2, 2, frModulo10, 0, 0, 0},              // 10 - 0 is written 0
      {"1201234567", 2, 9, 0, frModulo10PIS, 119, 9, 2},
      {"5", 2, 9, 0, frModulo10PIS, 10, 10, 1},
      {"6", 2, 9, 0, frModulo10PIS, 12, 1, 0}, // 11 - 1 = 10 is written 0
      {"0", 2, 9, 0, frModulo10PIS, 0, 0, 0},  // 11 is written 0
  };
  TCalcDigito calc;
  for (const Case &c : cases) {
    calc.MultIni = c.ini;
    calc.MultFim = c.fim;
    calc.MultAtu = c.atu;
    calc.FormulaDigito = c.formula;
    calc.Docto = QString::fromLatin1(c.docto);
    calc.Calcular();
    EXPECT_EQ(calc.SomaDigitos, c.soma) << c.docto;
    EXPECT_EQ(calc.ModuloFinal, c.modulo) << c.docto;
    EXPECT_EQ(calc.DigitoFinal, c.digito) << c.docto;
  }
}

TEST(TCalcDigito, CalculoPadraoRestoresTheStandardSetting) {
  TCalcDigito calc;
  calc.MultIni = 1;
  calc.MultFim = 2;
  calc.MultAtu = 2;
  calc.FormulaDigito = TCalcDigFormula::frModulo10;
  calc.CalculoPadrao();
  calc.Docto = QStringLiteral("12345");
  calc.Calcular();
  EXPECT_EQ(calc.DigitoFinal, 5);
  EXPECT_EQ(calc.MultAtu, 0);
}
