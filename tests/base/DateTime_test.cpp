/*
 * Checks dates held as a double, whole days from 30 December 1899 plus the time as a fraction of a
 * day.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

using namespace tarvio::base;

TEST(DateTime, DaysSinceTheEpochOfTheOriginalPlatform) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(2000, 7, 3), 36710);
  EXPECT_EQ(EncodeDate(2025, 2, 22), 45710);
  EXPECT_EQ(toQDate(45710.75), QDate(2025, 2, 22));
  EXPECT_EQ(toQTime(45710.75), QTime(18, 0));
  // The fraction counts forward even below zero: -1.25 is day -1 at 06:00.
  EXPECT_EQ(toQDate(-1.25), QDate(1899, 12, 29));
  EXPECT_EQ(toQTime(-1.25), QTime(6, 0));
  EXPECT_EQ(fromQDateTime(QDateTime(QDate(2025, 2, 22), QTime(18, 0))), 45710.75);
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 20)), 1); // a Sunday
}
