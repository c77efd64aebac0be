/*
 * Checks where a database password comes from: the role's environment variable first, then the ini
 * file under the data root, and otherwise an empty string. The fixture clears the variables so
 * that the machine's own settings cannot decide a result.
 */
#include "platform/DatabasePasswords.h"

#include "TempDir.h"
#include "base/Exception.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarvio::platform;

namespace {

// Each test starts with none of the password variables set and gets them back afterwards.
class DatabasePasswords : public ::testing::Test {
protected:
  DatabasePasswords() {
    for (const char *name : kNames) {
      // qgetenv gives an empty array for both an unset and an empty variable, so wasSet_ records
      // which one it was. Both lists follow the order of kNames.
      saved_.append(qgetenv(name));
      wasSet_.append(qEnvironmentVariableIsSet(name));
      qunsetenv(name);
    }
  }
  ~DatabasePasswords() override {
    for (int i = 0; i < 3; ++i)
      wasSet_[i] ? qputenv(kNames[i], saved_[i]) : qunsetenv(kNames[i]);
  }
  // The permissions are a parameter because they decide whether the file is accepted.
  void writePasswordFile(QFile::Permissions permissions) {
    QFile f(passwordFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Senhas]\nCRM=crm-secret\nKOLT=kolt-secret\n");
    f.close();
    ASSERT_TRUE(QFile::setPermissions(f.fileName(), permissions));
  }

  static constexpr const char *kNames[3] = {"TARVIO_CRM_PASSWORD", "TARVIO_KOLT_PASSWORD",
                                            "TARVIO_PASSWORD_FILE"};
  tarvio::testing::TempRoot root;
  QList<QByteArray> saved_;
  QList<bool> wasSet_;
};

} // namespace

TEST_F(DatabasePasswords, EmptyWithoutEnvironmentOrFile) {
  EXPECT_EQ(databasePassword(DatabaseRole::Crm), "");
  EXPECT_EQ(passwordFilePath(), root.path() + "/tarvio-passwords.ini");
}

TEST_F(DatabasePasswords, OwnerOnlyFileGivesEachRoleItsKeyAndTheEnvironmentWins) {
  writePasswordFile(QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(databasePassword(DatabaseRole::Crm), "crm-secret");
  EXPECT_EQ(databasePassword(DatabaseRole::Kolt), "kolt-secret");
  // The file has just answered for this role, so the variable must be read on each call and not
  // remembered.
  qputenv("TARVIO_KOLT_PASSWORD", "from-env");
  EXPECT_EQ(databasePassword(DatabaseRole::Kolt), "from-env");
  EXPECT_EQ(databasePassword(DatabaseRole::Crm), "crm-secret");
}

TEST_F(DatabasePasswords, FileOthersCanReadIsRefused) {
  // The group read bit alone is enough for a refusal.
  writePasswordFile(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  try {
    databasePassword(DatabaseRole::Crm);
    FAIL() << "a group-readable file was used";
  } catch (const tarvio::base::Exception &e) {
    // The message has to name the file to be corrected without revealing the password in it.
    EXPECT_TRUE(e.message().contains(passwordFilePath())) << e.what();
    EXPECT_FALSE(e.message().contains("crm-secret"));
  }
}
