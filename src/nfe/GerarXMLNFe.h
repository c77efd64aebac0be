#pragma once

#include "nfe/VendaNFe.h"

namespace tarvio::nfe_engine {
class NotaFiscal;
}

namespace tarvio::nfe {

// The NF-e builder of one sale for one company: it configures the engine of MD_Comum for the
// company and fills one document of MotorNFe1.NotasFiscais from the item memory table, the sale,
// its customer, the profile and the customisation, ending with a complete document ready for
// signing. Database and engine errors propagate; the caller records them.
class TGerarXMLNFe {
public:
  explicit TGerarXMLNFe(EntradaNFe entrada) : entrada_(entrada) {}

  nfe_engine::NotaFiscal &GerarXMLNFe();

private:
  EntradaNFe entrada_;
};

} // namespace tarvio::nfe
