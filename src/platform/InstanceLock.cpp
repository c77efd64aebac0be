#include "platform/InstanceLock.h"

#include "platform/DataRoot.h"

#include <QDir>
#include <QFileInfo>

namespace tarvio::platform {

InstanceLock::InstanceLock(const QString &root, const QString &name)
    : fileName_(joinPath(root, name + QStringLiteral(".lock"))), lock_(fileName_) {
  // Never stale by age: only a dead owner frees it.
  lock_.setStaleLockTime(0);
}

bool InstanceLock::tryLock() {
  if (lock_.isLocked())
    return true;
  QDir().mkpath(QFileInfo(fileName_).absolutePath());
  return lock_.tryLock(0);
}

} // namespace tarvio::platform
