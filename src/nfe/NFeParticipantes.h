#pragma once

namespace tarvio::nfe {

struct VendaNFe;

// Recipient (dest) from the customer row; a customer in "EX" is a foreign one.
void preencherDest(VendaNFe &v);

// Delivery place (entrega) from the customer's first delivery row, when its address differs.
void preencherEntrega(VendaNFe &v);

} // namespace tarvio::nfe
