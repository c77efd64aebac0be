/*
 * Writes a notice to standard error as UTF-8 text tagged by its kind, with carriage returns
 * replaced by spaces.
 */
#include "platform/Notice.h"

#include <cstdio>

namespace tarvio::platform {

void LogNotice::show(const QString &text, Kind kind) {
  QString line = text;
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  const char *tag = kind == Kind::Error ? "erro" : "aviso";
  std::fprintf(stderr, "tarvio: %s: %s\n", tag, line.toUtf8().constData());
}

} // namespace tarvio::platform
