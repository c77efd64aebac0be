/*
 * Adapts the sale unit to the interface the cycle calls: one override walks the sales, the other
 * goes straight to the NF-e builder. The same builder serves both, and it must outlive this
 * object, as must the stop token.
 */
#pragma once

#include "app/ProcessamentoVendas.h"
#include "app/StopToken.h"
#include "nfe/ProcessarNotaFiscalBoleto.h"

namespace tarvio::app {

// The cycle's sale processing: unit ProcessarNotaFiscalBoleto over the application's data
// modules, process-wide variables and NF-e builder.
class ProcessamentoNotaFiscal final : public ProcessamentoVendas {
public:
  ProcessamentoNotaFiscal(data::TMD_CRM &crm, data::TMD_KOLT &kolt, comum::Comum &comum,
                          nfe::EmissorNFe &emissor, std::function<void()> processEvents,
                          const StopToken &stop)
      : emissor_(emissor), unidade_(crm, kolt, comum, emissor, std::move(processEvents)) {
    // Captured by reference, so a stop requested later is seen the next time it is asked.
    unidade_.paradaSolicitada = [&stop] { return stop.requested(); };
  }

  void ProcessarNotaFiscalBoleto() override { unidade_.ProcessarNotaFiscalBoleto(); }
  void ResolverPendentes() override { emissor_.resolverPendentes(); }

private:
  nfe::EmissorNFe &emissor_;
  nfe::TProcessarNotaFiscalBoleto unidade_;
};

} // namespace tarvio::app
