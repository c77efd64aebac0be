#pragma once

#include "platform/DataRoot.h"

#include <QString>

namespace tarvio::util {

// The schema folder a command uses when none is named: $TARVIO_SCHEMAS, else the program's own
// folder C:\Kolt80\Schemas\V400 under the data root.
inline QString defaultSchemaFolder() {
  if (const QString folder = qEnvironmentVariable("TARVIO_SCHEMAS"); !folder.isEmpty())
    return folder;
  return platform::mapPath(QStringLiteral("C:\\Kolt80\\Schemas\\V400"));
}

} // namespace tarvio::util
