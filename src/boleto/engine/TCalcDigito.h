#pragma once

#include "boleto/engine/BoletoTypes.h"

#include <QString>
#include <QStringView>

namespace tarvio::boleto {

// Weighted check digit of a digit string, walked from its last character to its first.
// Weights run from MultIni to MultFim and wrap; MultIni > MultFim makes them descend.
class TCalcDigito {
public:
  int MultIni = 2;
  int MultFim = 9;
  int MultAtu = 0;
  TCalcDigFormula FormulaDigito = TCalcDigFormula::frModulo11;
  QString Docto;

  int DigitoFinal = 0;
  int SomaDigitos = 0;
  int ModuloFinal = 0;

  // Weights 2 to 9 from the right, modulo 11.
  void CalculoPadrao();
  void Calcular();
  // The same over the digits given, leaving Docto as it is (no text is copied).
  void Calcular(QStringView docto);

private:
  int nextWeight(int weight) const;
};

} // namespace tarvio::boleto
