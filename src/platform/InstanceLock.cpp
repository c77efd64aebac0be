#include "platform/InstanceLock.h"

#include <QDir>

#include <unistd.h>

namespace tarvio::platform {

namespace {

// The user's runtime folder, or the temporary folder where the session has none; the user id in
// the name keeps users apart there.
QString lockPath(const QString &name) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QDir(folder).exists())
    folder = QDir::tempPath();
  return folder + QStringLiteral("/%1-%2.lock").arg(name).arg(::getuid());
}

} // namespace

InstanceLock::InstanceLock(const QString &name) : fileName_(lockPath(name)), lock_(fileName_) {
  // Never stale by age: only a dead owner frees it.
  lock_.setStaleLockTime(0);
}

bool InstanceLock::tryLock() { return lock_.isLocked() || lock_.tryLock(0); }

} // namespace tarvio::platform
