/*
 * Checks that a root admits one lock holder at a time and that different roots do not block each
 * other.
 */
#include "platform/InstanceLock.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tarvio::platform::InstanceLock;

TEST(InstanceLock, SecondCopyOnTheSameRootIsRefusedUntilTheFirstEnds) {
  QTemporaryDir root;
  {
    InstanceLock first(root.path());
    ASSERT_TRUE(first.tryLock());
    // Asking again through the holder succeeds; only another object is refused, even within one
    // process.
    EXPECT_TRUE(first.tryLock());
    InstanceLock second(root.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.fileName(), first.fileName());
  }
  // Leaving the block destroyed the holder, which released the lock.
  InstanceLock after(root.path());
  EXPECT_TRUE(after.tryLock());
}

// Each installation has its own lock, inside its own root and nowhere else.
TEST(InstanceLock, TwoRootsRunSideBySideWithTheLockInsideEachRoot) {
  QTemporaryDir one;
  QTemporaryDir two;
  InstanceLock first(one.path());
  // The test never creates this subfolder, yet locking in it must succeed.
  InstanceLock second(two.path() + "/nova");
  ASSERT_TRUE(first.tryLock());
  EXPECT_TRUE(second.tryLock());
  EXPECT_EQ(first.fileName(), one.path() + "/Tarvio.exe.lock");
  EXPECT_EQ(QFileInfo(second.fileName()).absolutePath(), two.path() + "/nova");
  EXPECT_TRUE(QFileInfo::exists(first.fileName()));
}
