#pragma once

#include "boleto/AmbienteBoleto.h"

namespace tarvio::boleto {

// An instalment slot of an order's CRM VendasFatura row.
struct ParcelaPedido {
  Parcela parcela; // NumeroFat n as text, used unchanged
  int codEmpresa = 0;
  int numeroVenda = 0; // the order
  int codCliente = 0;  // the payer
};

// The boleto of one order instalment, on the ConfigBoletos row on which kolt.QyConfigBoletos
// stands: nosso número from the counter (taken and posted before the title is used), CRM
// CtrlBoleto, the remittance and PDF stored in the CRM database, and the counters. No
// CtrlFaturamento row is written. With SOLUCAO other than "TARVIO" only the counters are
// written (NUMREMESSA 0).
void GerarBoletoPD(AmbienteBoleto &ambiente, const ParcelaPedido &entrada);

} // namespace tarvio::boleto
