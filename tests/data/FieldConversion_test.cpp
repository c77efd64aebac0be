/*
 * Pins the conversions between database cells and text, money or integers, which depend on the
 * field's kind as well as on the cell's value. An exact decimal lives in its cell as text with a
 * point, while text for the process has a decimal comma, so crossing over changes the separator.
 */
#include "data/FieldConversion.h"

#include "base/Exception.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace tarvio::data;
using tarvio::base::Currency;

// Text crosses the process formats (decimal comma, day/month/year), as the item copy moves
// values between tables.
TEST(FieldConversion, CellsReadAsTextInTheProcessFormats) {
  struct Case {
    QVariant cell;
    FieldKind kind;
    const char *text;
  };
  // Exact text is normalised on the way: "12.50" loses its trailing zero and "-0.00" its sign. A
  // null cell reads as empty text.
  const Case cases[] = {
      {QStringLiteral("1234.56"), FieldKind::Exact, "1234,56"},
      {QStringLiteral("12.50"), FieldKind::Exact, "12,5"},
      {QStringLiteral("-0.00"), FieldKind::Exact, "0"},
      {1234.56, FieldKind::Float, "1234,56"},
      {42, FieldKind::Integer, "42"},
      {QDate(2024, 1, 2), FieldKind::Date, "02/01/2024"},
      {QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), FieldKind::DateTime, "02/01/2024 03:04:05"},
      {true, FieldKind::Boolean, "True"},
      {QVariant(), FieldKind::Integer, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(cellToString(c.cell, c.kind), c.text) << c.text;
}

TEST(FieldConversion, TextStoredIntoNumbersAndDates) {
  EXPECT_EQ(stringToCell("1234,56", FieldKind::Exact), QVariant(QStringLiteral("1234.56")));
  EXPECT_EQ(stringToCell("1234,56", FieldKind::Float), QVariant(1234.56));
  EXPECT_EQ(stringToCell("02/01/2024", FieldKind::Date), QVariant(QDate(2024, 1, 2)));
  EXPECT_EQ(stringToCell("7", FieldKind::Integer), QVariant(7));
  // Empty text means null for a number or a date, but in a text field it stays an empty string.
  EXPECT_TRUE(stringToCell("", FieldKind::Float).isNull());
  EXPECT_TRUE(stringToCell("", FieldKind::Date).isNull());
  EXPECT_EQ(stringToCell("", FieldKind::String), QVariant(QString("")));
  // A thousands point is not accepted, so 1234,56 must come without it.
  EXPECT_THROW(stringToCell("1.234,56", FieldKind::Float), tarvio::base::Exception);
  EXPECT_THROW(stringToCell("abc", FieldKind::Integer), tarvio::base::Exception);
}

TEST(FieldConversion, MoneyNeverPassesThroughAFloat) {
  EXPECT_EQ(cellToCurrency(QStringLiteral("0.29"), FieldKind::Exact), Currency::fromText("0.29"));
  // The raw value counts ten-thousandths: 9999999999999.99 times 10000 is 99999999999999900.
  EXPECT_EQ(cellToCurrency(QStringLiteral("9999999999999.99"), FieldKind::Exact),
            Currency::fromRaw(99999999999999900));
  EXPECT_EQ(currencyToCell(Currency::fromText("1234.5"), FieldKind::Exact),
            QVariant(QStringLiteral("1234.5")));
  // A text field takes the amount in the process format, with a comma; the exact field above keeps
  // the point.
  EXPECT_EQ(currencyToCell(Currency::fromText("1234.5"), FieldKind::String),
            QVariant(QStringLiteral("1234,5")));
  EXPECT_EQ(cellToLargeInt(QStringLiteral("2.5"), FieldKind::Exact), 2); // rounds half to even
}
