/*
 * Converts between Qt dates and a day count held in a double. The sign belongs to the day alone:
 * encoding subtracts the time from a negative day, and decoding takes the absolute fraction, so
 * the two directions match. The Encode functions throw on bad input, whereas invalid Qt dates
 * become kZeroDate.
 */
#include "base/DateTime.h"

#include "base/Exception.h"

#include <cmath>

namespace tarvio::base {

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsecPerDay = 86400000.0;

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
  const QDate d(year, month, day);
  if (!d.isValid() || year < 1 || year > 9999)
    throw Exception(QStringLiteral("Invalid argument to date encode"));
  return static_cast<double>(kEpoch.daysTo(d));
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
      msec > 999)
    throw Exception(QStringLiteral("Invalid argument to time encode"));
  // The factor 1000.0 makes this a floating-point division: 12:00 gives 43200000 / 86400000 = 0.5.
  return ((hour * 60 + minute) * 60 + second) * 1000.0 / kMsecPerDay + msec / kMsecPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, minute, second, msec);
  // Noon on 1899-12-28 is day -2 and time 0.5, stored as -2.5; adding would give -1.5, which reads
  // back as the 29th.
  return date < 0 ? date - time : date + time;
}

// Truncation keeps -2.5 on day -2, where a floor would move it to day -3.
QDate toQDate(TDateTime value) { return kEpoch.addDays(static_cast<qint64>(std::trunc(value))); }

QTime toQTime(TDateTime value) {
  const double frac = std::fabs(value - std::trunc(value));
  auto msec = static_cast<qint64>(std::llround(frac * kMsecPerDay));
  // Rounding can reach a full day, which is no valid QTime, so the last millisecond of the day is
  // used.
  if (msec >= static_cast<qint64>(kMsecPerDay))
    msec = static_cast<qint64>(kMsecPerDay) - 1;
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msec));
}

QDateTime toQDateTime(TDateTime value) { return QDateTime(toQDate(value), toQTime(value)); }

TDateTime fromQDate(const QDate &date) {
  if (!date.isValid())
    return kZeroDate;
  return static_cast<double>(kEpoch.daysTo(date));
}

TDateTime fromQDateTime(const QDateTime &dateTime) {
  if (!dateTime.isValid())
    return kZeroDate;
  return fromQDateAndTime(dateTime.date(), dateTime.time());
}

TDateTime fromQDateAndTime(const QDate &date, const QTime &time) {
  const TDateTime dia = fromQDate(date);
  const TDateTime hora = time.msecsSinceStartOfDay() / kMsecPerDay;
  return dia < 0 ? dia - hora : dia + hora;
}

TDateTime DateOf(TDateTime value) { return std::trunc(value); }

TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

TDateTime IncDay(TDateTime value, int days) { return value + days; }

// Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
int DayOfWeek(TDateTime value) { return toQDate(value).dayOfWeek() % 7 + 1; }

} // namespace tarvio::base
