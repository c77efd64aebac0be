#pragma once

#include "base/Currency.h"

#include <utility>

namespace tarvio::nfe {

// Splits a value of the sale (its freight, its other expenses) between the two NF-e of a split
// sale in proportion to the value of their items: the first share rounded to the cent (halves
// away from zero), the second the rest, so the two add up to the value exactly. With no item
// value on either side the first NF-e takes it all.
std::pair<base::Currency, base::Currency>
ratearEntreDuas(base::Currency valor, base::Currency itensPrimeira, base::Currency itensSegunda);

} // namespace tarvio::nfe
