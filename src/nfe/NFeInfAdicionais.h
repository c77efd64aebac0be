#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// infRespTec from the installation settings (<root>/tarvio.ini).
void preencherResponsavelTecnico(VendaNFe &v);

// InfAdic.infCpl: approximate taxes, interstate difference, the sale's remarks and the notes of
// the simplified regime, joined without separators of their own.
void preencherInformacoesComplementares(VendaNFe &v);

} // namespace tarvio::nfe
