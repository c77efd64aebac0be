#pragma once

#include <QString>

namespace tarvio::platform {
struct InstallationSettings;
}

namespace tarvio::app {

// The service table the engine reads: the named file (mapped), else "MotorNFeServicos.ini"
// beside the program when present, else the text "embutida".
QString serviceTableInUse(const platform::InstallationSettings &settings);

// Why the named service table cannot be used; empty when none is named or it can be read.
QString serviceTableProblem(const platform::InstallationSettings &settings);

// One line saying which data root, service table, schema folder and certificate store this run
// uses; written at start-up to the log and, headless, to the output.
QString installationSummary(const platform::InstallationSettings &settings);

} // namespace tarvio::app
