#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// Transp from the sale's transport row for this company, with the carrier from the ERP's list.
void preencherTransporte(VendaNFe &v);

} // namespace tarvio::nfe
