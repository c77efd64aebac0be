#pragma once

#include "app/ProcessamentoPedidos.h"
#include "app/StopToken.h"
#include "boleto/ProcessaBoletoPedido.h"

namespace tarvio::app {

// The cycle's order processing: unit ProcessaBoletoPedido over the program's data modules.
class PedidosBoleto final : public ProcessamentoPedidos {
public:
  PedidosBoleto(boleto::AmbienteBoleto ambiente, std::function<void()> processEvents,
                const StopToken &stop)
      : unidade_(std::move(ambiente), std::move(processEvents)) {
    unidade_.paradaSolicitada = [&stop] { return stop.requested(); };
  }
  void ProcessaBoletoPedido() override { unidade_.ProcessaBoletoPedido(); }

private:
  boleto::TProcessaBoletoPedido unidade_;
};

} // namespace tarvio::app
