#include "platform/InstanceLock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using tarvio::platform::InstanceLock;

TEST(InstanceLock, SecondCopyIsRefusedUntilTheFirstEnds) {
  const QString name = QStringLiteral("TarvioLockTest-%1").arg(QCoreApplication::applicationPid());
  {
    InstanceLock first(name);
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock());
    InstanceLock second(name);
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.fileName(), first.fileName());
  }
  InstanceLock after(name);
  EXPECT_TRUE(after.tryLock());
}
