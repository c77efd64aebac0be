#pragma once

#include <QLockFile>
#include <QString>

namespace tarvio::platform {

// One copy of the program per user: a lock file named after the user and "Tarvio.exe" in the
// user's runtime folder. A lock left by a process that died is taken over.
class InstanceLock {
public:
  explicit InstanceLock(const QString &name = QStringLiteral("Tarvio.exe"));

  // True when this object now holds the lock; false when another live copy holds it.
  bool tryLock();
  const QString &fileName() const { return fileName_; }

private:
  QString fileName_;
  QLockFile lock_;
};

} // namespace tarvio::platform
