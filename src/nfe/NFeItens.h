#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// One document item per item row: the product, its freight and other-expenses shares, and its
// taxes.
void preencherItens(VendaNFe &v);

} // namespace tarvio::nfe
