#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvio::util {

// One command of tarvio-util: the arguments after its name; the result is the exit status.
struct UtilCommand {
  QString name;
  QString usage; // one or more lines for --help
  std::function<int(const QStringList &args)> run;
};

// Commands register themselves from their own file:
//   static const bool registered = registerCommand({"name", "usage", &run});
bool registerCommand(UtilCommand command);

} // namespace tarvio::util
