#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace tarvio::base {

// Days since 1899-12-30; the fraction is the time of day. As in the original platform, for a
// negative value the whole part is the day and the absolute fraction the time.
using TDateTime = double;

inline constexpr TDateTime kZeroDate = 0.0;

// Throws Exception("Invalid argument to date encode") for a date that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);

QDate toQDate(TDateTime value);
QTime toQTime(TDateTime value);
QDateTime toQDateTime(TDateTime value); // local time, no zone conversion
TDateTime fromQDate(const QDate &date);
TDateTime fromQDateTime(const QDateTime &dateTime);
// A calendar date and a wall-clock time as they are written, with no time zone in between (a
// local QDateTime would move a time that a daylight-saving change skips).
TDateTime fromQDateAndTime(const QDate &date, const QTime &time);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
TDateTime IncDay(TDateTime value, int days);
// 1 = Sunday … 7 = Saturday.
int DayOfWeek(TDateTime value);

} // namespace tarvio::base
