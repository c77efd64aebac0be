#pragma once

namespace tarvio::app {

// The order processing of unit ProcessaBoletoPedido. It receives MD_CRM.QyVendas holding the
// orders waiting for boletos, positioned on the first row, and walks it to the end; an error it
// does not handle itself ends the cycle.
class ProcessamentoPedidos {
public:
  virtual ~ProcessamentoPedidos() = default;
  virtual void ProcessaBoletoPedido() = 0;
};

} // namespace tarvio::app
