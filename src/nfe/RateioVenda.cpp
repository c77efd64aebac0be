/*
 * Splits one value in two with a single rounding: only the first share is computed, and the second
 * is what remains.
 */
#include "nfe/RateioVenda.h"

namespace tarvio::nfe {

std::pair<base::Currency, base::Currency>
ratearEntreDuas(base::Currency valor, base::Currency itensPrimeira, base::Currency itensSegunda) {
  const __int128 soma = static_cast<__int128>(itensPrimeira.raw()) + itensSegunda.raw();
  if (soma == 0)
    return {valor, base::Currency()};
  // Hundredths of the value times the first side's weight, in 128 bits so no product overflows.
  constexpr __int128 umCentavo = 100;
  const __int128 numerador = static_cast<__int128>(valor.raw()) * itensPrimeira.raw();
  const __int128 denominador = soma * umCentavo;
  const bool negativo = (numerador < 0) != (denominador < 0);
  const __int128 n = numerador < 0 ? -numerador : numerador;
  const __int128 d = denominador < 0 ? -denominador : denominador;
  // Adding half the divisor before dividing rounds the magnitude half up; the sign returns
  // afterwards. Example: 10.00 (raw 100000) with items of 1.00 and 2.00 gives 333 cents, so the
  // shares are 3.33 and 6.67.
  const __int128 centavos = (2 * n + d) / (2 * d);
  const auto primeira =
      base::Currency::fromRaw(static_cast<int64_t>((negativo ? -centavos : centavos) * umCentavo));
  return {primeira, valor - primeira};
}

} // namespace tarvio::nfe
