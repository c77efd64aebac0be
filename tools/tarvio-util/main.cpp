/*
 * Dispatches the first argument to a command in a shared table, which command files fill through
 * registerCommand during static initialisation. The command's result becomes the exit status. A
 * missing or unknown name, or --help, prints usage to stderr and returns 2.
 */
#include "UtilCommand.h"

#include <QCoreApplication>
#include <QTextStream>
#include <map>

namespace tarvio::util {

namespace {

// Built on first call, so registrations work whatever order the files' statics are initialised in.
std::map<QString, UtilCommand> &commands() {
  static std::map<QString, UtilCommand> table;
  return table;
}

int printUsage(QTextStream &out) {
  out << "Uso: tarvio-util <comando> [argumentos]\n\nComandos:\n";
  for (const auto &[name, command] : commands())
    out << command.usage << "\n";
  return 2;
}

} // namespace

bool registerCommand(UtilCommand command) {
  const QString name = command.name;
  // A duplicate name keeps the first command and returns false.
  return commands().emplace(name, std::move(command)).second;
}

} // namespace tarvio::util

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QTextStream err(stderr);
  if (args.isEmpty() || args.first() == QLatin1String("--help"))
    return tarvio::util::printUsage(err);
  const auto it = tarvio::util::commands().find(args.takeFirst());
  if (it == tarvio::util::commands().end())
    return tarvio::util::printUsage(err);
  return it->second.run(args);
}
