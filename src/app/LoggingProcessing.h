#pragma once

#include "app/HeadlessView.h"
#include "app/ProcessamentoVendas.h"

#include <functional>

namespace tarvio::data {
class TDataSet;
}

namespace tarvio::app {

// Stand-in for the sale processing until it exists: it walks the selection it was given to the
// end, letting the window breathe before each row, and writes one line per row
// ("ProcessarNotaFiscalBoleto: venda <NumeroVenda> Situacao=… Status=… NumeroCli=…"). No row is
// claimed or changed.
class LoggingProcessamentoVendas final : public ProcessamentoVendas {
public:
  LoggingProcessamentoVendas(data::TDataSet &QyVendas, LineSink out,
                             std::function<void()> processEvents);
  void ProcessarNotaFiscalBoleto() override;

private:
  data::TDataSet &QyVendas_;
  LineSink out_;
  std::function<void()> processEvents_;
};

} // namespace tarvio::app
