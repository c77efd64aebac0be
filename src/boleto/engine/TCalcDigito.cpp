/*
 * Computes a check digit from a weighted sum, leaving the sum, the remainder and the digit in
 * public fields that each Calcular call overwrites.
 */
#include "boleto/engine/TCalcDigito.h"

namespace tarvio::boleto {

void TCalcDigito::CalculoPadrao() {
  MultIni = 2;
  MultFim = 9;
  MultAtu = 0;
  FormulaDigito = TCalcDigFormula::frModulo11;
}

inline int TCalcDigito::nextWeight(int weight) const {
  if (MultIni > MultFim) {
    --weight;
    return weight < MultFim ? MultIni : weight;
  }
  ++weight;
  return weight > MultFim ? MultIni : weight;
}

void TCalcDigito::Calcular() { Calcular(Docto); }

void TCalcDigito::Calcular(QStringView docto) {
  SomaDigitos = 0;
  DigitoFinal = 0;
  ModuloFinal = 0;
  const bool modulo10 = FormulaDigito == TCalcDigFormula::frModulo10;
  // MultAtu is the first weight only when it lies in an ascending range; the default 0, or a
  // descending range, starts at MultIni.
  int weight = (MultIni <= MultAtu && MultAtu <= MultFim) ? MultAtu : MultIni;
  for (qsizetype i = docto.size() - 1; i >= 0; --i) {
    const char16_t c = docto[i].unicode();
    // A character that is not a digit adds nothing but still uses up a weight.
    const int value = c >= u'0' && c <= u'9' ? c - u'0' : 0;
    int product = value * weight;
    // 8 times 2 is 16, which counts as 1 + 6 = 7.
    if (modulo10 && product > 9)
      product = product / 10 + product % 10;
    SomaDigitos += product;
    weight = nextWeight(weight);
  }
  switch (FormulaDigito) {
  case TCalcDigFormula::frModulo11:
    ModuloFinal = SomaDigitos % 11;
    // "123" with weights 2 to 9 sums 6 + 6 + 4 = 16, remainder 5, digit 6.
    DigitoFinal = ModuloFinal < 2 ? 0 : 11 - ModuloFinal;
    break;
  case TCalcDigFormula::frModulo10PIS:
    ModuloFinal = SomaDigitos % 11;
    DigitoFinal = 11 - ModuloFinal >= 10 ? 0 : 11 - ModuloFinal;
    break;
  case TCalcDigFormula::frModulo10:
    ModuloFinal = SomaDigitos % 10;
    DigitoFinal = 10 - ModuloFinal >= 10 ? 0 : 10 - ModuloFinal;
    break;
  }
}

} // namespace tarvio::boleto
