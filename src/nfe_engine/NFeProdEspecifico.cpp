/*
 * Turns the two-digit fuel code of a vehicle into its description by searching a constant table
 * from the first row, using no state but tpComb.
 */
#include "nfe_engine/NFeProdEspecifico.h"

#include <array>
#include <utility>

namespace tarvio::nfe_engine {

QString TveicProd::CombDescricao() const {
  // Fuel types of the DENATRAN table, as the layout lists them for tpComb.
  static constexpr std::array<std::pair<const char *, const char *>, 18> kCombustiveis{{
      {"01", "ALCOOL"},
      {"02", "GASOLINA"},
      {"03", "DIESEL"},
      {"04", "GASOGENIO"},
      {"05", "GAS METANO"},
      {"06", "ELETRICO/FONTE INTERNA"},
      {"07", "ELETRICO/FONTE EXTERNA"},
      {"08", "GASOL/GAS NATURAL COMBUSTIVEL"},
      {"09", "ALCOOL/GAS NATURAL COMBUSTIVEL"},
      {"10", "DIESEL/GAS NATURAL COMBUSTIVEL"},
      {"11", "VIDE/CAMPO/OBSERVACAO"},
      {"12", "ALCOOL/GAS NATURAL VEICULAR"},
      {"13", "GASOLINA/GAS NATURAL VEICULAR"},
      {"14", "DIESEL/GAS NATURAL VEICULAR"},
      {"15", "GAS NATURAL VEICULAR"},
      {"16", "ALCOOL/GASOLINA"},
      {"17", "GASOLINA/ALCOOL/GAS NATURAL"},
      {"18", "GASOLINA/ELETRICO"},
  }};
  // The comparison is on text, so the leading zero counts: " 02 " is trimmed and gives GASOLINA,
  // while "2" matches no row.
  const QString code = tpComb.trimmed();
  for (const auto &[codigo, descricao] : kCombustiveis)
    if (code == QLatin1String(codigo))
      return QString::fromLatin1(descricao);
  // An empty code or one outside the table, such as "19", ends here without an exception.
  return {};
}

} // namespace tarvio::nfe_engine
