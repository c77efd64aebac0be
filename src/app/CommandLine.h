#pragma once

#include <QString>
#include <QStringList>

namespace tarvio::app {

enum class RunMode { Window, Headless };

struct RunOptions {
  RunMode mode = RunMode::Window;
  bool once = false;  // one cycle, then exit with its outcome
  QString root;       // --root DIR; empty leaves the choice to DataRoot
  QString servicos;   // --servicos FILE; empty leaves the choice to tarvio.ini
  bool check = false; // --check: the installation's checks, then exit
  bool help = false;
  bool version = false; // --version: the program's version, then exit
  QString error;        // a command line that cannot be run, with the reason
};

// Reads the program's arguments (the first one is the program itself).
RunOptions parseCommandLine(const QStringList &arguments);

QString usageText();

// "tarvio <version>", the version the build was made with.
QString versionText();

} // namespace tarvio::app
