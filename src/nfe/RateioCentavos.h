#pragma once

#include "base/Currency.h"

#include <cstdint>
#include <vector>

namespace tarvio::nfe {

// Splits `centavos` into whole cents in proportion to `pesos` (cents, not negative): each share is
// floor(A × w / W), and the cents left over go one each to the largest remainders of A × w / W,
// equal remainders to the earlier position. When every weight is 0 each one weighs 1. The shares
// add up to `centavos` exactly; the same rule splits a sale's freight between its items and
// between the two NF-e of a split sale.
std::vector<int64_t> ratearCentavos(int64_t centavos, const std::vector<int64_t> &pesos);

// The same split of an amount in money, by weights in money (both taken in whole cents).
std::vector<base::Currency> ratear(base::Currency valor, const std::vector<base::Currency> &pesos);

} // namespace tarvio::nfe
