#pragma once

#include <QString>

namespace tarvio::platform {

// The folder that stands for the Windows drives: "X:\A\B" means <root>/X/A/B.
class DataRoot {
public:
  // --root DIR when given, else $TARVIO_ROOT, else $HOME/.local/share/tarvio.
  static QString resolve(const QString &commandLineRoot = QString());
  static void set(const QString &root);
  static const QString &get();
};

// Maps a path read from a setting, a database or the program's fixed folders: a drive-letter
// path goes under the data root with "\" turned into "/"; a POSIX absolute path stays as it is;
// a relative path ("\DADOS.FDB" or "dados") goes under the root too.
QString mapPath(const QString &path);

// A name that, joined to a folder, stays inside it: not empty, no "/" or "\\", no drive, not "."
// or "..". Names built from values that come from outside (an authority's answer) are checked
// with it before a file is written.
bool isPlainFileName(const QString &name);

// Joins a folder and a file name with exactly one "/" between them.
QString joinPath(const QString &folder, const QString &name);

} // namespace tarvio::platform
