#include "boleto/engine/pdf/Interleaved2of5.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

using tarvio::boleto::codificarInterleaved2of5;

namespace {

int modulos(const std::vector<int> &larguras) {
  return std::accumulate(larguras.begin(), larguras.end(), 0);
}

} // namespace

// ISO/IEC 16390: start n n n n, each pair interleaved (first digit in the bars, second in the
// spaces), stop w n n. The expected widths are written out by hand from the standard's table.
TEST(Interleaved2of5, InterleavesEachPairBetweenStartAndStop) {
  // "12": bars of 1 (w n n n w), spaces of 2 (n w n n w).
  EXPECT_EQ(codificarInterleaved2of5(QStringLiteral("12")),
            (std::vector<int>{1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 1, 1, 3, 3, 3, 1, 1}));
  // "90": bars of 9 (n w n w n), spaces of 0 (n n w w n).
  EXPECT_EQ(codificarInterleaved2of5(QStringLiteral("90")),
            (std::vector<int>{1, 1, 1, 1, 1, 1, 3, 1, 1, 3, 3, 3, 1, 1, 3, 1, 1}));
}

TEST(Interleaved2of5, EveryDigitHasTwoWideOfFiveElements) {
  for (int d = 0; d <= 9; ++d) {
    const QString par = QString::number(d) + QString::number(d);
    const std::vector<int> e = codificarInterleaved2of5(par);
    ASSERT_EQ(e.size(), 4u + 10u + 3u);
    EXPECT_EQ(std::count(e.begin() + 4, e.end() - 3, 3), 4) << d;
  }
}

// A boleto barcode of 44 digits is 4 + 22 × 18 + 5 = 405 narrow modules.
TEST(Interleaved2of5, BoletoBarcodeSpans405Modules) {
  const QString codigo = QStringLiteral("23792998700000150001234090000000000200987650");
  const std::vector<int> e = codificarInterleaved2of5(codigo);
  EXPECT_EQ(e.size(), 4u + 44u * 5u + 3u);
  EXPECT_EQ(modulos(e), 405);
}

// A code the symbology would refuse is still drawn: an odd count gets a leading 0 and anything
// that is not a digit counts as 0.
TEST(Interleaved2of5, DrawsWhatTheSymbologyWouldRefuse) {
  EXPECT_EQ(codificarInterleaved2of5(QStringLiteral("123")),
            codificarInterleaved2of5(QStringLiteral("0123")));
  EXPECT_EQ(codificarInterleaved2of5(QStringLiteral("1A")),
            codificarInterleaved2of5(QStringLiteral("10")));
  EXPECT_EQ(codificarInterleaved2of5(QString()), (std::vector<int>{1, 1, 1, 1, 3, 1, 1}));
}
