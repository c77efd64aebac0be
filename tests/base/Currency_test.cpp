/*
 * These tests pin down a fixed-point money type that holds a 64-bit count of ten-thousandths, so
 * 1.00 has the raw value 10000. Values enter from double, text, integer or raw, and the checks
 * read raw() because it shows the stored count without any formatting. Ties round to the even
 * neighbour at four places and again in cents(). A result that does not fit the 64 bits throws an
 * Exception.
 */
#include "base/Currency.h"

#include "base/Exception.h"

#include <gtest/gtest.h>

using tarvio::base::Currency;

// 1.23455 is 12345.5 units and goes up to the even 12346, while 1.23445 is 12344.5 and goes down
// to 12344.
TEST(Currency, FromDoubleRoundsHalfToEvenAtFourPlaces) {
  struct Case {
    double in;
    int64_t raw;
  } cases[] = {
      {1.23456, 12346}, {1.23455, 12346}, {1.23445, 12344},    {-1.23455, -12346},
      {0.00005, 0},     {0.00015, 2},     {1234.56, 12345600}, {0.1 + 0.2, 3000},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << c.in;
}

TEST(Currency, FromTextAcceptsCommaOrDotAndRejectsThousands) {
  EXPECT_EQ(Currency::fromText("1234,56").raw(), 12345600);
  EXPECT_EQ(Currency::fromText("-0.5").raw(), -5000);
  // The fifth decimal is a tie, 20000.5 units, and the even neighbour is 20000.
  EXPECT_EQ(Currency::fromText("2,00005").raw(), 20000);
  EXPECT_THROW(Currency::fromText("1.234,56"), tarvio::base::Exception);
  EXPECT_THROW(Currency::fromText("abc"), tarvio::base::Exception);
}

TEST(Currency, SumsAreExactAndProductsRoundOnce) {
  Currency total;
  for (int i = 0; i < 10; ++i)
    total += Currency::fromText("0,1");
  EXPECT_EQ(total, Currency::fromInt(1));
  // 1,2345 x 1,0005 = 1,23511725 -> 1,2351
  EXPECT_EQ((Currency::fromText("1,2345") * Currency::fromText("1,0005")).raw(), 12351);
  EXPECT_EQ((Currency::fromInt(10) / Currency::fromInt(4)).raw(), 25000);
  // 12,345 is 1234.5 cents and falls to 1234; 12,355 is 1235.5 and rises to 1236.
  EXPECT_EQ(Currency::fromText("12,345").cents(), 1234);
  EXPECT_EQ(Currency::fromText("12,355").cents(), 1236);
  EXPECT_EQ(Currency::fromText("-12,355").cents(), -1236);
  EXPECT_EQ(Currency::fromText("-1234,5678").toPlainText(), "-1234.5678");
}

TEST(Currency, ArithmeticOutsideSixtyFourBitsThrowsInsteadOfWrapping) {
  const Currency maior = Currency::fromRaw(INT64_MAX);
  const Currency menor = Currency::fromRaw(INT64_MIN);
  const Currency um = Currency::fromRaw(1);
  EXPECT_THROW(maior + um, tarvio::base::Exception);
  EXPECT_THROW(menor - um, tarvio::base::Exception);
  // INT64_MIN has no positive counterpart in 64 bits, so negation overflows too.
  EXPECT_THROW(-menor, tarvio::base::Exception);
  EXPECT_THROW(maior * Currency::fromInt(2), tarvio::base::Exception);
  EXPECT_THROW(maior / Currency::fromText("0,5"), tarvio::base::Exception);
  EXPECT_THROW(Currency::fromInt(INT64_MAX / 1000), tarvio::base::Exception);
  Currency soma = maior - um;
  EXPECT_THROW(soma += Currency::fromRaw(2), tarvio::base::Exception);
  EXPECT_EQ(soma, maior - um); // the failed sum left the value as it was
  EXPECT_EQ((maior - um + um), maior);
}
