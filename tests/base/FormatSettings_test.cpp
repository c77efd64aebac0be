/*
 * Checks the conversions between text and numbers, money and dates under Brazilian conventions:
 * decimal comma, dot for thousands, day before month. Plain number parsing takes no thousands
 * separator, which appears only when a FormatFloat pattern asks for it. Text that does not fit the
 * expected form throws an Exception, and so does a day missing from the calendar.
 */
#include "base/FormatSettings.h"

#include "base/Exception.h"

#include <QtGlobal>
#include <ctime>
#include <gtest/gtest.h>

using namespace tarvio::base;

TEST(FormatSettings, NumbersUseTheDecimalCommaWithoutThousands) {
  FormatSettings::applyBrazilian();
  EXPECT_DOUBLE_EQ(StrToFloat("1234,56"), 1234.56);
  EXPECT_EQ(FloatToStr(1234.56), "1234,56");
  EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
  EXPECT_EQ(FloatToStr(-7), "-7");
  EXPECT_EQ(FloatToStr(1e20), "1E20");
  for (const char *bad : {"1.234,56", "1234.56", "", "12a", "1,2,3"})
    EXPECT_THROW(StrToFloat(bad), Exception) << bad;
  EXPECT_EQ(StrToCurr("1234,56"), Currency::fromText("1234.56"));
  EXPECT_EQ(CurrToStr(Currency::fromText("12,5000")), "12,5");
  EXPECT_EQ(StrToInt(" 42 "), 42);
  EXPECT_THROW(StrToInt("4.2"), Exception);
}

// Ties go away from zero as the decimal is written: 2.675 gives 2,68 although the nearest double
// lies slightly below it. A value that rounds to zero loses its minus sign.
TEST(FormatSettings, FormatFloatPatterns) {
  struct Case {
    const char *pattern;
    double value;
    const char *out;
  } cases[] = {
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"0.00", 2.675, "2,68"},
      {"0.00", -0.001, "0,00"},
      {"000", 7, "007"},
      {"0.####", 1.5, "1,5"},
      {"R$ #,##0.00", 0.5, "R$ 0,50"},
      {"0", 2.5, "3"},
      {"#,##0.00", -1234.5, "-1.234,50"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.out) << c.pattern << " " << c.value;
}

TEST(FormatSettings, DatesPrintDayMonthFourDigitYear) {
  const TDateTime d = EncodeDate(2024, 3, 5);
  EXPECT_EQ(DateToStr(d), "05/03/2024");
  EXPECT_EQ(StrToDate("05/03/2024"), d);
  EXPECT_EQ(DateTimeToStr(d + EncodeTime(14, 7, 9)), "05/03/2024 14:07:09");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", d + EncodeTime(8, 0, 1)),
            "2024-03-05T08:00:01");
  EXPECT_EQ(FormatDateTime("ddmmyy", d), "050324");
  // Here mm follows the hour and means minutes; in "ddmmyy" above it is the month. The form nn is
  // minutes in either place.
  EXPECT_EQ(FormatDateTime("hh:mm", EncodeTime(9, 45, 0)), "09:45");
  EXPECT_EQ(FormatDateTime("d/m/yyyy h:n:s.z", EncodeDate(1905, 1, 2) + EncodeTime(3, 4, 5, 6)),
            "2/1/1905 3:4:5.6");
  EXPECT_EQ(
      FormatDateTime("ddmmyyyyhhnnsszzz", EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 58, 7)),
      "31122024235958007");
  // Day 0 is 30 December 1899, hence the year 99.
  EXPECT_EQ(FormatDateTime("dd/mm/yy", 0), "30/12/99");
  EXPECT_THROW(StrToDate("31/02/2024"), Exception);
  EXPECT_THROW(StrToDate("2024-03-05"), Exception);
}

// A date is the calendar day written, whatever the local time zone: in São Paulo daylight saving
// began at midnight on 4 November 2018, a local time that never existed.
TEST(FormatSettings, ADateReadsAsItsDayAlsoWhereMidnightWasSkipped) {
  // The zone belongs to the whole process, so the old value is kept and put back before the
  // checks.
  const QByteArray zona = qgetenv("TZ");
  qputenv("TZ", "America/Sao_Paulo");
  // The C library takes up the changed TZ only after tzset, here and again after the restore.
  tzset();
  const TDateTime lido = StrToDate("04/11/2018");
  const TDateTime comHora = StrToDateTime("04/11/2018 00:30");
  if (zona.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", zona);
  tzset();
  EXPECT_EQ(lido, EncodeDate(2018, 11, 4));
  EXPECT_EQ(comHora, EncodeDate(2018, 11, 4) + EncodeTime(0, 30, 0));
}
