#pragma once

#include "app/HeadlessView.h"
#include "app/ProcessamentoPedidos.h"
#include "app/ProcessamentoVendas.h"

#include <functional>

namespace tarvio::data {
class TDataSet;
}

namespace tarvio::app {

class StopToken;

// Stand-ins for the processing units until they exist: each walks the selection it was given to
// the end, letting the window breathe before each row, and writes one line per row ("<unit>: venda
// <NumeroVenda> Situacao=… Status=… NumeroCli=…", "pedido" for orders). No row is claimed or
// changed. A requested stop ends the walk before the next row.
class LoggingProcessamentoVendas final : public ProcessamentoVendas {
public:
  LoggingProcessamentoVendas(data::TDataSet &QyVendas, LineSink out,
                             std::function<void()> processEvents, const StopToken &stop);
  void ProcessarNotaFiscalBoleto() override;

private:
  data::TDataSet &QyVendas_;
  LineSink out_;
  std::function<void()> processEvents_;
  const StopToken &stop_;
};

class LoggingProcessamentoPedidos final : public ProcessamentoPedidos {
public:
  LoggingProcessamentoPedidos(data::TDataSet &QyVendas, LineSink out,
                              std::function<void()> processEvents, const StopToken &stop);
  void ProcessaBoletoPedido() override;

private:
  data::TDataSet &QyVendas_;
  LineSink out_;
  std::function<void()> processEvents_;
  const StopToken &stop_;
};

} // namespace tarvio::app
