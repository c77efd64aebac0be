#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace tarvio::platform {

namespace {

// The rename is an entry of the folder: without this a power loss may bring back the old file.
void syncFolder(const QString &path) {
  const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

bool writeFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write) {
  // QSaveFile writes "<name>.XXXXXX" beside the file, syncs it to the disk on commit and renames
  // it over the file; a file it abandons is removed.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (!write(file)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    return false;
  syncFolder(path);
  return true;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes) {
  return writeFileAtomically(
      path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

} // namespace tarvio::platform
