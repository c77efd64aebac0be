#pragma once

#include "base/DateTime.h"
#include "nfe_engine/Gerador.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::nfe_engine {

// The authorisation protocol of the document (protNFe/infProt of the answer). cStat 0 means that
// no answer was recorded.
struct TProcNFe {
  TGerador Gerador;
  QString PathNFe;
  QString PathRetConsReciNFe;
  QString PathRetConsSitNFe;
  TnfTipoAmbiente tpAmb = TnfTipoAmbiente::taProducao;
  QString verAplic;
  QString chNFe;
  base::TDateTime dhRecbto = 0;
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  QString Versao;
  int cMsg = 0;
  QString xMsg;
  QString XML_NFe;
  QString XML_prot;
};

} // namespace tarvio::nfe_engine
