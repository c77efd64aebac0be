/*
 * Turns a failed client call into an exception carrying the client's messages, with a separate
 * type for lock conflicts that callers may retry.
 */
#include "data/FirebirdStatus.h"

#include "data/DatabaseError.h"

#include <QStringList>

namespace tarvio::data::firebird {

namespace {

// isc_deadlock, isc_lock_conflict and isc_update_conflict: the row is held by another transaction.
constexpr ISC_STATUS kLockConflicts[] = {335544336, 335544345, 335544451};

bool isLockConflict(const StatusVector &status) {
  // Entries are read as pairs of a tag and its value; the bound keeps status[i + 1] inside the
  // array.
  for (std::size_t i = 0; i + 1 < status.size() && status[i] != isc_arg_end; i += 2) {
    if (status[i] != isc_arg_gds)
      continue;
    for (const ISC_STATUS code : kLockConflicts)
      if (status[i + 1] == code)
        return true;
  }
  return false;
}

} // namespace

void check(const StatusVector &status) {
  if (status[0] != 1 || status[1] == 0)
    return;
  QStringList lines;
  char buffer[1024];
  const ISC_STATUS *cursor = status.data();
  // Each call formats one message and moves the cursor on, returning 0 after the last.
  while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
    lines << QString::fromLocal8Bit(buffer);
  if (isLockConflict(status))
    throw ELockConflict(lines.join(QLatin1Char('\n')));
  throw EDatabaseError(lines.join(QLatin1Char('\n')));
}

} // namespace tarvio::data::firebird
