#pragma once

#include "SimScenario.h"

#include <libxml/tree.h>

#include <optional>

namespace sefazsim {

// The published NF-e 4.00 business rules on the values of an NF-e (each item's vProd against
// qCom × vUnCom, each ICMSTot field against the items, vNF against its parts, the payments
// against vNF), applied in the authority's order to an NFe that has passed the schema and the
// signature check. The rejection of the first rule it breaks; nullopt when all hold.
std::optional<ProtocolOutcome> brokenTotalRule(const xmlNode *nfe);

} // namespace sefazsim
