/*
 * Checks two rounding rules and the text encodings. The rules differ in ties: one moves away from
 * zero, the other to the even digit.
 */
#include "base/Rounding.h"

#include "base/TextConversion.h"

#include <gtest/gtest.h>

using namespace tarvio::base;

// 1.005 must give 1.01 although its nearest double lies just below the tie.
TEST(Rounding, HalfAwayFromZeroOnTheDecimalText) {
  struct Case {
    double in, out;
  } cases[] = {{12.50, 12.5}, {2.675, 2.68}, {1.005, 1.01}, {-0.125, -0.13}, {12.344, 12.34}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.in, 2), c.out) << c.in;
}

// Only an exact tie looks at the kept digit: 1.2250 stays at 1.22, 1.2350 goes to 1.24, and
// 1.22501 is past the tie and gives 1.23.
TEST(Rounding, AbntNbr5891) {
  struct Case {
    double in;
    int places;
    double out;
  } cases[] = {{1.2250, 2, 1.22},  {1.2350, 2, 1.24},    {1.22501, 2, 1.23}, {1.2249, 2, 1.22},
               {10.0005, 3, 10.0}, {10.0015, 3, 10.002}, {-2.5, 0, -2},      {0.3335, 3, 0.334}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(RoundABNT(c.in, c.places), c.out) << c.in;
}

// Characters without a place in the target encoding become "?". Windows-1252 has the euro sign at
// byte 0x80, Latin-1 has none.
TEST(TextConversion, AccentsAndLatin1) {
  EXPECT_EQ(removeAccents("Conceição JOSÉ Ãà ü º"), "Conceicao JOSE Aa u º");
  EXPECT_EQ(toLatin1("Conceição"), QByteArray("Concei\xe7\xe3o"));
  EXPECT_EQ(fromLatin1(QByteArray("JOS\xc9")), "JOSÉ");
  EXPECT_EQ(toLatin1("€"), "?");
  EXPECT_EQ(toLatin1(QString::fromUtf16(u"a\U0001F600b")), "a?b"); // one "?" per character
  EXPECT_EQ(toWindows1252(QString::fromUtf16(u"€\u2013Ção\u03A9")),
            QByteArray("\x80\x96\xc7\xe3o?"));
  EXPECT_EQ(fromWindows1252(QByteArray("\x80\x81\x9f\xe9")), QString::fromUtf16(u"€\u0081Ÿé"));
  EXPECT_EQ(digitsOnly("01.234-567/0001"), "012345670001");
}
