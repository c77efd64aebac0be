#pragma once

#include <QLockFile>
#include <QString>

namespace tarvio::platform {

// One copy of the program per data root: the lock file "Tarvio.exe.lock" in the root itself, a
// folder of the user who runs the installation. Two installations with different roots run side
// by side; a shared world-writable folder such as /tmp, where another local user could take the
// name first, is never used. A lock left by a process that died is taken over.
class InstanceLock {
public:
  explicit InstanceLock(const QString &root, const QString &name = QStringLiteral("Tarvio.exe"));

  // True when this object now holds the lock; false when another live copy holds it or the root
  // cannot hold a file.
  bool tryLock();
  const QString &fileName() const { return fileName_; }

private:
  QString fileName_;
  QLockFile lock_;
};

} // namespace tarvio::platform
