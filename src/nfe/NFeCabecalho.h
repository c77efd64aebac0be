#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// The item preparation (simplified-regime codes of three characters get the origin 0, posted
// back to the memory table) and the reading of the items; the most valuable item comes first
// among equals for the nature of the operation.
void prepararItens(VendaNFe &v);

// Identification (ide) and issuer (emit) from the profile, the sale and the items.
void preencherIde(VendaNFe &v);
void preencherEmit(VendaNFe &v);

} // namespace tarvio::nfe
