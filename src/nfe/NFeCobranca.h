#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// Cobr (invoice and duplicates) and pag from the sale's instalments for this company; the
// invoice and the payment carry vNF.
void preencherCobrancaPagamento(VendaNFe &v);

} // namespace tarvio::nfe
