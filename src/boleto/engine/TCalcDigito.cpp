#include "boleto/engine/TCalcDigito.h"

namespace tarvio::boleto {

void TCalcDigito::CalculoPadrao() {
  MultIni = 2;
  MultFim = 9;
  MultAtu = 0;
  FormulaDigito = TCalcDigFormula::frModulo11;
}

int TCalcDigito::nextWeight(int weight) const {
  if (MultIni > MultFim) {
    --weight;
    return weight < MultFim ? MultIni : weight;
  }
  ++weight;
  return weight > MultFim ? MultIni : weight;
}

void TCalcDigito::Calcular() {
  SomaDigitos = 0;
  DigitoFinal = 0;
  ModuloFinal = 0;
  int weight = (MultIni <= MultAtu && MultAtu <= MultFim) ? MultAtu : MultIni;
  for (qsizetype i = Docto.size() - 1; i >= 0; --i) {
    const QChar c = Docto[i];
    const int value = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0' : 0;
    int product = value * weight;
    if (FormulaDigito == TCalcDigFormula::frModulo10 && product > 9)
      product = product / 10 + product % 10;
    SomaDigitos += product;
    weight = nextWeight(weight);
  }
  switch (FormulaDigito) {
  case TCalcDigFormula::frModulo11:
    ModuloFinal = SomaDigitos % 11;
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
