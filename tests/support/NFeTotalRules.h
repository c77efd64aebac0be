#pragma once

#include <QString>
#include <QStringList>

namespace tarvio::testing {

// The published NF-e 4.00 business rules on totals that an authority applies after the schema,
// each as "cStat - xMotivo" with a tolerance of R$ 0,01:
//   610 vNF = vProd − vDesc − vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI +
//       vIPIDevol, where vICMSDeson is the sum over the items whose indDeduzDeson is 1 (the
//       total's vICMSDeson when no item carries indDeduzDeson);
//   531-538, 601-604, 564, 795, 861-864 each ICMSTot field equals the sum of the items' fields;
//   629 an item's vProd equals qCom × vUnCom;
//   767 the payments (less the change) equal vNF, unless the payment is "90" (none).
// The first entry is what an authority answers; empty means the totals pass.
QStringList nfeTotalRuleViolations(const QString &xml);

} // namespace tarvio::testing
