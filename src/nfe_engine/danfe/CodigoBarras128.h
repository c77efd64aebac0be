#pragma once

#include <QString>
#include <vector>

namespace tarvio::nfe_engine::danfe {

// One bar of a linear symbol, in modules from the symbol's left edge.
struct BarraModulos {
  int inicio;
  int largura;
};

struct SimboloLinear {
  int modulos = 0; // the symbol's width, quiet zones excluded
  std::vector<BarraModulos> barras;
};

// The access key (44 digits) in CODE-128, as the DANFE layout asks: zint chooses code set C for a
// run of digits of even length, so the 44 digits take 22 symbol characters. Throws
// "Código de barras CODE-128: <zint's reason>" when zint refuses the text.
SimboloLinear codificarCode128(const QString &texto);

} // namespace tarvio::nfe_engine::danfe
