#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// ICMSTot: every field is the sum of the items' values as written (two places), and vNF follows
// the authority's rule, so the totals agree with the items to the cent.
void preencherTotais(VendaNFe &v);

} // namespace tarvio::nfe
