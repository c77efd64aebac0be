/*
 * Parses into a local document, so a throwing read changes nothing here.
 */
#include "nfe_engine/NFe.h"

#include "nfe_engine/NFeR.h"

namespace tarvio::nfe_engine {

void TNFe::SetXMLString(const QString &xml) {
  TNFe lido;
  TNFeR(lido).LerXml(xml);
  *this = std::move(lido);
}

} // namespace tarvio::nfe_engine
