#pragma once

#include "base/DateTime.h"

// Business days for protest and negative-registration counts: Monday to Friday. No holiday
// calendar is kept; the system counts calendar days for both, so this matters only to callers
// that choose business days.
namespace tarvio::boleto {

bool isBusinessDay(base::TDateTime date);
// The date itself when it is a business day, else the next one.
base::TDateTime nextBusinessDay(base::TDateTime date);
// `count` business days after `from` (before it when negative).
base::TDateTime addBusinessDays(base::TDateTime from, int count);
// Business days after `from` up to and including `to`; negative when `to` is earlier.
int businessDaysBetween(base::TDateTime from, base::TDateTime to);

} // namespace tarvio::boleto
