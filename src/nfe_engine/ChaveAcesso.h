#pragma once

#include "base/DateTime.h"

#include <QString>
#include <functional>

namespace tarvio::nfe_engine {

// Draws a whole number from 0 to `limite` - 1.
using TSorteio = std::function<int(int limite)>;

// The system's pseudo-random source.
int SorteioPadrao(int limite);

// A numeric code of `digitos` (8, or 7 when a site digit takes a place) that differs from the
// document number and from the trivial codes 00000000, 11111111, ..., 12345678, 23456789, ...
int SortearCodigoNumerico(int nNF, int digitos = 8, const TSorteio &sorteio = SorteioPadrao);

// Check digit of the access key: weights 2..9 from the right, cycling; 0 for a remainder of 0
// or 1, else 11 - remainder.
int DigitoModulo11(const QString &digitos);

struct TDadosChave {
  int cUF = 0;
  base::TDateTime dEmi = 0;
  QString documento; // issuer CNPJ or CPF
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  int tpEmis = 0;      // numeric code of the emission type
  int cNF = 0;         // 0 (or -1) draws one
  int digitoSite = -1; // -1: none, as for an NF-e
};

// The 44-digit access key. Each integer is left-filled with zeros to its width and cut to its
// leftmost digits when longer.
QString ComporChaveAcesso(const TDadosChave &dados, const TSorteio &sorteio = SorteioPadrao);

} // namespace tarvio::nfe_engine
