#pragma once

#include "boleto/AmbienteBoleto.h"
#include "data/SalesStates.h"

#include <functional>

namespace tarvio::boleto {

// Unit ProcessaBoletoPedido: walks the orders waiting for boletos that the cycle selected into
// crm.QyVendas ("PDB", Status 0, positioned on the first row) to the end. Each order is claimed
// (Status -1), gets one boleto (GerarBoletoPD) for every filled slot of its VendasFatura row of
// each issuing company — the one of VendasVendedor, or companies 3 and then 4 when that is 0 or
// empty — is set to "PD" and released. An order whose single company is not in CadEmpresas stays
// claimed until the next cycle releases it. Any other error raises and ends the cycle's order
// processing; that order stays claimed.
class TProcessaBoletoPedido {
public:
  TProcessaBoletoPedido(AmbienteBoleto ambiente, std::function<void()> processEvents);

  void ProcessaBoletoPedido();

  // Asked before each order: true stops the walk there, leaving the remaining orders untouched.
  std::function<bool()> paradaSolicitada = [] { return false; };

private:
  void processarPedido(int numeroVenda, int numeroCli, bool dividido, int codEmpresa);
  enum class ExigirEmpresa { Nao, Sim };
  void processarEmpresa(int numeroVenda, int numeroCli, int codEmpresa, ExigirEmpresa exigir);
  void gerarParcelas(int numeroVenda, int numeroCli, int codEmpresa);
  bool reservar(int numeroVenda);
  void mudarStatus(int numeroVenda, data::crm::StatusTransition mudanca);

  AmbienteBoleto ambiente_;
  std::function<void()> processEvents_;
};

} // namespace tarvio::boleto
