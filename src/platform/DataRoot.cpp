/*
 * Holds one process-wide root folder and turns the Windows-style paths found in settings into
 * paths below it. The root is resolved on first use, and mapPath reads it on each call, so a later
 * set changes only the paths mapped afterwards.
 */
#include "platform/DataRoot.h"

#include <QDir>
#include <QRegularExpression>

namespace tarvio::platform {

namespace {

QString &rootStorage() {
  // Resolved without a command-line root; a root given there takes effect only through set.
  static QString root = DataRoot::resolve();
  return root;
}

} // namespace

QString DataRoot::resolve(const QString &commandLineRoot) {
  if (!commandLineRoot.isEmpty())
    return QDir(commandLineRoot).absolutePath();
  const QString env = qEnvironmentVariable("TARVIO_ROOT");
  if (!env.isEmpty())
    return QDir(env).absolutePath();
  return QDir::homePath() + QStringLiteral("/.local/share/tarvio");
}

void DataRoot::set(const QString &root) { rootStorage() = QDir(root).absolutePath(); }

const QString &DataRoot::get() { return rootStorage(); }

QString mapPath(const QString &path) {
  if (path.isEmpty())
    return path;
  static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):[\\\\/]*(.*)$"));
  const auto m = drive.match(path);
  QString rest;
  if (m.hasMatch()) {
    // For example, "c:\Dados\X.FDB" becomes "C/Dados\X.FDB" here and "C/Dados/X.FDB" below; the
    // upper-case letter makes both spellings of a drive share one folder on a case-sensitive file
    // system.
    rest = m.captured(1).toUpper() + QLatin1Char('/') + m.captured(2);
  } else if (path.startsWith(QLatin1Char('/'))) {
    return QDir::cleanPath(path);
  } else {
    rest = path;
  }
  rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (rest.startsWith(QLatin1Char('/')))
    rest.remove(0, 1);
  return QDir::cleanPath(DataRoot::get() + QLatin1Char('/') + rest);
}

bool isPlainFileName(const QString &name) {
  static const QRegularExpression forbidden(QStringLiteral("[/\\\\:\\x{0}]"));
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(forbidden);
}

QString joinPath(const QString &folder, const QString &name) {
  // An empty folder adds no slash, which would turn a relative name into an absolute path.
  if (folder.isEmpty())
    return name;
  QString f = folder;
  while (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))
    f.chop(1);
  QString n = name;
  while (n.startsWith(QLatin1Char('/')) || n.startsWith(QLatin1Char('\\')))
    n.remove(0, 1);
  return f + QLatin1Char('/') + n;
}

} // namespace tarvio::platform
