#pragma once

#include "app/CommandLine.h"
#include "app/EmissionCycle.h"
#include "app/ErrorLog.h"
#include "app/HeadlessView.h"
#include "app/StopToken.h"
#include "common/Comum.h"

#include <memory>

namespace tarvio::data {
class TMD_CRM;
class TMD_Comum;
class TMD_KOLT;
} // namespace tarvio::data

namespace tarvio::nfe {
class TEmissaoNFe;
}

namespace tarvio::platform {
class Notice;
}

namespace tarvio::app {

class CycleDataModules;
class DataSetModel;
class PedidosBoleto;
class ProcessamentoNotaFiscal;
class TMenuPrincipalForm1;

// The objects of one run, created in the start-up order — the main window (none headless), then
// MD_CRM, MD_Comum and MD_KOLT, each opening its connection — and owned until the program ends.
class TarvioApplication {
public:
  TarvioApplication(RunMode mode, platform::Notice &notice, LineSink out);
  ~TarvioApplication();
  TarvioApplication(const TarvioApplication &) = delete;
  TarvioApplication &operator=(const TarvioApplication &) = delete;

  // The KOLT database could not be opened: the program must end.
  bool terminateRequested() const;

  TMenuPrincipalForm1 *MenuPrincipalForm1() const { return MenuPrincipalForm1_.get(); }
  EmissionCycle &cycle() { return *cycle_; }
  // Asks the cycle and the processing to stop at their next safe point.
  StopToken &stopToken() { return stop_; }

private:
  void createDataModules();
  MenuPrincipalView &view();

  platform::Notice &notice_;
  StopToken stop_;
  ErrorLog errorLog_;
  HeadlessView headlessView_;
  std::unique_ptr<TMenuPrincipalForm1> MenuPrincipalForm1_;
  std::unique_ptr<data::TMD_CRM> MD_CRM_;
  std::unique_ptr<data::TMD_Comum> MD_Comum_;
  std::unique_ptr<data::TMD_KOLT> MD_KOLT_;
  // The process-wide values of unit Comum.
  comum::Comum Comum_;
  std::unique_ptr<DataSetModel> DataSource1_;
  std::unique_ptr<CycleDataModules> database_;
  std::unique_ptr<nfe::TEmissaoNFe> emissor_;
  std::unique_ptr<ProcessamentoNotaFiscal> vendas_;
  std::unique_ptr<PedidosBoleto> pedidos_;
  std::unique_ptr<EmissionCycle> cycle_;
};

} // namespace tarvio::app
