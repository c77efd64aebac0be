#pragma once

#include <QString>
#include <optional>

namespace tarvio::nfe_engine {

// Versions of services and schema files are compared in hundredths, so 3.1 and 3.10 are equal.
int versionHundredths(double version);

// Two decimals with a point ("4.00"), whatever the process-wide decimal separator.
QString versionText(double version);

// Reads "4.00" (a point as the separator); nullopt when the text is not such a number.
std::optional<double> readVersion(const QString &text);

} // namespace tarvio::nfe_engine
