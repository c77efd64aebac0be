#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"

#include <QChar>
#include <QString>
#include <cstdint>

namespace tarvio::base {

// The one process-wide set of number and date formats. Every conversion between numbers or dates
// and text goes through the functions below, never through the C or system locale.
struct FormatSettings {
  QChar ThousandSeparator = QLatin1Char('.');
  QChar DecimalSeparator = QLatin1Char(',');
  QChar DateSeparator = QLatin1Char('/');
  QChar TimeSeparator = QLatin1Char(':');
  QString ShortDateFormat = QStringLiteral("DD/MM/YYYY");
  QString LongDateFormat = QStringLiteral("DD/MM/YYYY");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");

  static FormatSettings &process();
  // The Brazilian formats that start-up fixes for the whole program.
  static void applyBrazilian();
};

// Numbers. Text is written without thousands separators; a text holding one is not a number.
QString FloatToStr(double value); // 15 significant digits, as the original runtime
double StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, double &value);
double StrToFloatDef(const QString &text, double fallback);
QString CurrToStr(Currency value); // up to four places, no trailing zeros
Currency StrToCurr(const QString &text);
QString IntToStr(int64_t value);
int StrToInt(const QString &text);
int StrToIntDef(const QString &text, int fallback);
bool TryStrToInt(const QString &text, int &value);
// Pattern of "0", "#", "." and "," with literal prefix and suffix ("#,##0.00", "000", "0.0000");
// a ";" separates the pattern for negative values. Rounds half away from zero on the decimal text.
QString FormatFloat(const QString &pattern, double value);
QString FormatCurr(const QString &pattern, Currency value);

// Dates and times.
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value); // the time is left out when it is midnight
TDateTime StrToDate(const QString &text);
TDateTime StrToDateTime(const QString &text);
bool TryStrToDate(const QString &text, TDateTime &value);
// Tokens d dd m mm yy yyyy h hh n nn s ss z zzz, "/" and ":" as the separators, "…" or '…' literal.
// An "m" right after an "h" token means minutes.
QString FormatDateTime(const QString &pattern, TDateTime value);

} // namespace tarvio::base
