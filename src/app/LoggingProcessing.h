#pragma once

#include "app/HeadlessView.h"
#include "app/ProcessamentoPedidos.h"

#include <functional>

namespace tarvio::data {
class TDataSet;
}

namespace tarvio::app {

// Stand-in for the order processing until it exists: walks the selection it was given to the
// end, letting the window breathe before each row, and writes one line per row
// ("ProcessaBoletoPedido: pedido <NumeroVenda> Situacao=… Status=… NumeroCli=…"). No row is
// claimed or changed.
class LoggingProcessamentoPedidos final : public ProcessamentoPedidos {
public:
  LoggingProcessamentoPedidos(data::TDataSet &QyVendas, LineSink out,
                              std::function<void()> processEvents);
  void ProcessaBoletoPedido() override;

private:
  data::TDataSet &QyVendas_;
  LineSink out_;
  std::function<void()> processEvents_;
};

} // namespace tarvio::app
