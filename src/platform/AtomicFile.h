#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace tarvio::platform {

// Rewrites a file so that a crash at any moment leaves either the old content or the new one,
// never a part: the text goes to a temporary file in the same folder, is flushed to the disk and
// then renamed over the old file, and the folder is synced so the rename itself survives. The
// folder must exist. False when anything failed; the old file is then untouched.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same for a writer that streams into the file (a PDF page, a remittance); it returns false
// to abandon the file.
bool writeFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace tarvio::platform
