#include "data/FirebirdStatus.h"

#include "data/DatabaseError.h"

#include <QStringList>

namespace tarvio::data::firebird {

void check(const StatusVector &status) {
  if (status[0] != 1 || status[1] == 0)
    return;
  QStringList lines;
  char buffer[1024];
  const ISC_STATUS *cursor = status.data();
  while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
    lines << QString::fromLocal8Bit(buffer);
  throw EDatabaseError(lines.join(QLatin1Char('\n')));
}

} // namespace tarvio::data::firebird
