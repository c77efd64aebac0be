/*
 * Divides an amount by weights using integer arithmetic only, so no cent is lost or invented by
 * rounding. ratearCentavos does the work on plain cents; ratear converts money to cents, calls it
 * and converts the shares back, in the order of the weights.
 */
#include "nfe/RateioCentavos.h"

#include <algorithm>
#include <numeric>

namespace tarvio::nfe {

std::vector<int64_t> ratearCentavos(int64_t centavos, const std::vector<int64_t> &pesos) {
  std::vector<int64_t> w = pesos;
  if (std::all_of(w.begin(), w.end(), [](int64_t p) { return p == 0; }))
    std::fill(w.begin(), w.end(), 1);
  const int64_t total = std::accumulate(w.begin(), w.end(), int64_t{0});
  std::vector<int64_t> partes(w.size(), 0);
  // After the fill above, non-negative weights add up to 0 only when the list is empty; this
  // returns before dividing by zero.
  if (total == 0)
    return partes;
  // 128-bit products: a sale's cents times a weight in cents can pass 2^63.
  std::vector<int64_t> restos(w.size(), 0);
  int64_t distribuido = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const __int128 produto = static_cast<__int128>(centavos) * w[i];
    partes[i] = static_cast<int64_t>(produto / total);
    restos[i] = static_cast<int64_t>(produto % total);
    distribuido += partes[i];
  }
  std::vector<std::size_t> ordem(w.size());
  std::iota(ordem.begin(), ordem.end(), std::size_t{0});
  // Stable, so equal remainders keep their position. Example: 100 cents by weights 1, 2, 4 give
  // 14, 28, 57 with remainders 2, 4, 1; the missing cent goes to the second share, making 14, 29,
  // 57.
  std::stable_sort(ordem.begin(), ordem.end(),
                   [&](std::size_t a, std::size_t b) { return restos[a] > restos[b]; });
  for (std::size_t k = 0; distribuido < centavos && k < ordem.size(); ++k, ++distribuido)
    ++partes[ordem[k]];
  return partes;
}

std::vector<base::Currency> ratear(base::Currency valor, const std::vector<base::Currency> &pesos) {
  std::vector<int64_t> emCentavos;
  emCentavos.reserve(pesos.size());
  // Negative weights count as 0, as ratearCentavos requires.
  for (const base::Currency &p : pesos)
    emCentavos.push_back(std::max<int64_t>(p.cents(), 0));
  std::vector<base::Currency> partes;
  for (const int64_t c : ratearCentavos(valor.cents(), emCentavos))
    partes.push_back(base::Currency::fromRaw(c * 100));
  return partes;
}

} // namespace tarvio::nfe
