/*
 * Pins down the text and number rules that fixed-width bank records rest on: padding and cutting,
 * rounding to cents, and the chained CnabRecord builder. The free padding functions cut what is
 * too long, while CnabRecord cuts text but throws on a number that does not fit. Text is cleaned
 * before it is padded, so later conversions cannot move the columns.
 */
#include "boleto/engine/BoletoText.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/CnabRecord.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace tarvio::boleto;
using tarvio::base::Currency;

// Cutting keeps the leading characters on either side of padding, so zeroFill(123456, 4) drops the
// low digits and gives 1234.
TEST(BoletoText, WidthsCutToTheFirstCharacters) {
  EXPECT_EQ(zeroFill(123456, 4), "1234");
  EXPECT_EQ(zeroFill(42, 5), "00042");
  EXPECT_EQ(padLeft("abc", 5), "  abc");
  EXPECT_EQ(padRight("abcdef", 3), "abc");
  EXPECT_EQ(padLeft("abcdef", 3, QLatin1Char('0')), "abc");
  EXPECT_EQ(padRight("", 0), "");
}

TEST(BoletoText, CentsRoundHalfToEven) {
  // Raw values count ten-thousandths: 12350 is 123.5 cents and goes up to the even 124, 12250 is
  // 122.5 and goes down to 122, while 12251 is past the half and gives 123.
  struct Case {
    int64_t raw, cents;
  } cases[] = {{12345, 123}, {12350, 124}, {12250, 122}, {12251, 123}, {-12350, -124}, {0, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(Currency::fromRaw(c.raw).cents(), c.cents) << c.raw;
  EXPECT_EQ(scaledRounded(2.345), 234);
  EXPECT_EQ(scaledRounded(2.355), 236);
  EXPECT_EQ(scaledRounded(0.333333), 33);
}

TEST(CnabRecord, FieldsKeepTheirWidthAndUpperCaseKeepsTheLength) {
  // The ß stays as it is, since its usual upper case "SS" would lengthen the 12-character field
  // and push the later ones to the right.
  const QString r = CnabRecord()
                        .num(QStringLiteral("12"), 4)
                        .num(123, 3)
                        .alpha(QStringLiteral("Straße São"), 12)
                        .alpha(QStringLiteral("muito longo"), 5)
                        .blanks(2)
                        .zeros(3)
                        .upper();
  EXPECT_EQ(r, QStringLiteral("0012123STRAßE SÃO  MUITO  000"));
  EXPECT_EQ(r.size(), 4 + 3 + 12 + 5 + 2 + 3);
  // A number is never cut nor signed: the bank would read another value.
  EXPECT_THROW(CnabRecord().num(1234567, 3), tarvio::base::Exception);
  EXPECT_THROW(CnabRecord().num(-5, 3), tarvio::base::Exception);
  EXPECT_THROW(CnabRecord().num(1000, 3), tarvio::base::Exception);
  // Even zero needs one digit, so a width of 0 is refused.
  EXPECT_THROW(CnabRecord().num(0, 0), tarvio::base::Exception);
  EXPECT_EQ(CnabRecord().num(999, 3).num(0, 1).num(INT64_MAX, 19).str(),
            QStringLiteral("9990") + QString::number(INT64_MAX));
}

// Each field is cleaned before it is padded, so the record keeps its width after the accent
// removal and the Latin-1 code page of the whole file.
TEST(CnabRecord, TextFieldsKeepTheirWidthWhateverTheCharacters) {
  // One character gives one column: the emoji, two UTF-16 units, becomes a single "?", while
  // "\r\n" becomes two spaces.
  const struct Caso {
    const char16_t *entrada, *campo;
  } casos[] = {
      {u"Jose\u0301 Conceic\u0327a\u0303o", u"José Conceição    "},     // decomposed accents
      {u"Ana \U0001F600 Lima", u"Ana ? Lima        "},                  // beyond the basic plane
      {u"Rua A\r\nApto 2\t3", u"Rua A  Apto 2 3   "},                   // control characters
      {u"Caf\u1EBD \u4E2D", u"Cafe ?            "},                     // beyond Latin-1
      {u"A\u0085B\u00A0\u00FF\u007F", u"A B\u00A0\u00FF             "}, // Latin-1 controls
  };
  for (const Caso &c : casos) {
    const QString campo = CnabRecord().alpha(QString::fromUtf16(c.entrada), 18).str();
    EXPECT_EQ(campo, QString::fromUtf16(c.campo));
    EXPECT_EQ(tarvio::base::toLatin1(tarvio::base::removeAccents(campo)).size(), 18);
  }
}
