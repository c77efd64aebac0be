#pragma once

namespace tarvio::app {

// The per-sale processing of unit ProcessarNotaFiscalBoleto. It receives MD_CRM.QyVendas holding
// the pending sales, positioned on the first row, and walks it to the end; an error it does not
// handle itself ends the cycle.
class ProcessamentoVendas {
public:
  virtual ~ProcessamentoVendas() = default;
  virtual void ProcessarNotaFiscalBoleto() = 0;
  // Settles the NF-e left with no known fate (no answer, or a stop between transmission and
  // recording); run after the claims are released and before the sales are selected.
  virtual void ResolverPendentes() = 0;
};

} // namespace tarvio::app
