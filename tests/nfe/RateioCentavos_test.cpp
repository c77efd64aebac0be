#include "nfe/RateioCentavos.h"

#include <gtest/gtest.h>

namespace tarvio::nfe {
namespace {

struct Caso {
  int64_t centavos;
  std::vector<int64_t> pesos;
  std::vector<int64_t> partes;
};

TEST(RateioCentavos, WholeCentsByWeightLeftoversToTheLargestRemainders) {
  const Caso casos[] = {
      {1000, {10000, 20000}, {333, 667}}, // 333.33 / 666.67
      {100, {1, 1, 1}, {34, 33, 33}},     // equal remainders: the earlier item
      {1001, {9000, 5000, 4000, 2000, 3000, 1000}, {375, 209, 167, 83, 125, 42}},
      {500, {0, 0}, {250, 250}}, // no weight: one each
      {7, {0, 300}, {0, 7}},
      {0, {100, 200}, {0, 0}},
      {999999999999, {99999999999, 1}, {999999999989, 10}}, // no overflow in A × w
  };
  for (const Caso &c : casos)
    EXPECT_EQ(ratearCentavos(c.centavos, c.pesos), c.partes) << c.centavos;
}

} // namespace
} // namespace tarvio::nfe
