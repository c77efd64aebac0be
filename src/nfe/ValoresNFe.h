#pragma once

#include "base/Currency.h"

namespace tarvio::nfe {

// Two places, halves away from zero: the rounding of the item taxes, and the one the writer
// applies to every two-place field, so a total of written item values is this sum.
base::Currency R2(base::Currency valor);

// Three places by ABNT NBR 5891 (halves to the even digit): the NF-e totals and instalments.
base::Currency R3(base::Currency valor);

// taxa percent of base, kept at four places.
base::Currency percentual(base::Currency taxa, base::Currency base);

bool positivo(base::Currency valor);

} // namespace tarvio::nfe
