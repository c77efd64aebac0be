/*
 * Works out weekdays by walking one calendar day at a time, after std::trunc has dropped the time
 * of day so that whole dates are compared. The cost therefore grows with the distance covered.
 */
#include "boleto/engine/BusinessDays.h"

#include <cmath>

namespace tarvio::boleto {

bool isBusinessDay(base::TDateTime date) {
  const int weekday = base::DayOfWeek(date); // 1 = Sunday, 7 = Saturday
  return weekday != 1 && weekday != 7;
}

base::TDateTime nextBusinessDay(base::TDateTime date) {
  base::TDateTime day = std::trunc(date);
  while (!isBusinessDay(day))
    day += 1;
  return day;
}

base::TDateTime addBusinessDays(base::TDateTime from, int count) {
  base::TDateTime day = std::trunc(from);
  const int step = count < 0 ? -1 : 1;
  // Only weekdays use up the count: Friday plus 1 passes Saturday and Sunday and ends on Monday. A
  // count of 0 returns the starting date, even on a weekend.
  for (int left = std::abs(count); left > 0;) {
    day += step;
    if (isBusinessDay(day))
      --left;
  }
  return day;
}

int businessDaysBetween(base::TDateTime from, base::TDateTime to) {
  const base::TDateTime first = std::trunc(from);
  const base::TDateTime last = std::trunc(to);
  if (last < first)
    return -businessDaysBetween(to, from);
  int count = 0;
  for (base::TDateTime day = first + 1; day <= last; day += 1)
    if (isBusinessDay(day))
      ++count;
  return count;
}

} // namespace tarvio::boleto
