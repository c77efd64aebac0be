/*
 * Converts versions between numbers and text, with whole hundredths as the common form.
 */
#include "nfe_engine/ws/ServiceVersion.h"

#include <QRegularExpression>
#include <cmath>

namespace tarvio::nfe_engine {

// Rounding matters: 4.35 * 100 falls just below 435 in binary, and plain truncation would give
// 434.
int versionHundredths(double version) { return static_cast<int>(std::lround(version * 100.0)); }

QString versionText(double version) {
  const int hundredths = versionHundredths(version);
  return QStringLiteral("%1.%2")
      .arg(hundredths / 100)
      .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

std::optional<double> readVersion(const QString &text) {
  static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
  const QString trimmed = text.trimmed();
  if (!number.match(trimmed).hasMatch())
    return std::nullopt;
  return trimmed.toDouble();
}

} // namespace tarvio::nfe_engine
