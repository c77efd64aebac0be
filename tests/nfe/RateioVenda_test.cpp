#include "nfe/RateioVenda.h"

#include <gtest/gtest.h>

namespace tarvio::nfe {
namespace {

using base::Currency;

struct Caso {
  const char *valor, *primeira, *segunda, *partePrimeira;
};

// The second share is always the rest, so the two add up to the value to the last digit.
TEST(RateioVenda, SplitsByItemValueRoundingTheFirstShareToTheCent) {
  for (const Caso &c : {Caso{"10.00", "300", "100", "7.50"}, Caso{"10.00", "1", "2", "3.33"},
                        Caso{"0.05", "1", "1", "0.03"}, Caso{"0.01", "1", "2", "0.00"},
                        Caso{"99.99", "0", "50", "0.00"}, Caso{"12.34", "50", "0", "12.34"},
                        Caso{"7.00", "0", "0", "7.00"},
                        Caso{"999999999.99", "900000000.00", "1.00", "999999998.88"}}) {
    const Currency valor = Currency::fromText(c.valor);
    const auto [a, b] =
        ratearEntreDuas(valor, Currency::fromText(c.primeira), Currency::fromText(c.segunda));
    EXPECT_EQ(a, Currency::fromText(c.partePrimeira)) << c.valor << " " << c.primeira;
    EXPECT_EQ(a + b, valor);
  }
}

} // namespace
} // namespace tarvio::nfe
