/*
 * Checks how the CRM data module opens its Firebird connection. With a connection file,
 * DataModuleCreate connects at once or raises an error made of a fixed prefix, the database path
 * and the cause; without one it leaves the connection closed until a dataset is opened. Tests that
 * need the file write it first and then change single keys to provoke a failure.
 */
#include "data/ModuloDados_CRM.h"

#include "FixtureDatabases.h"
#include "TempDir.h"
#include "base/Exception.h"
#include "platform/DataRoot.h"
#include "platform/IniFile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarvio;
using data::TMD_CRM;

namespace {

const QString kPrefix = QStringLiteral("Erro de conexão com o banco de dados - Conexão Zeos! ");

class ModuloDadosCRM : public ::testing::Test {
protected:
  // Changes one key of the FireBird section; the tests call it after writeConnectionFiles, so that
  // the other settings are there.
  void setKey(const QString &key, const QString &value) {
    platform::IniFile(platform::mapPath(TMD_CRM::ConnectionFile))
        .WriteString(QStringLiteral("FireBird"), key, value);
  }
  // The error DataModuleCreate raised.
  QString creationError() {
    // A new module for each call, so one failed opening cannot affect the next.
    TMD_CRM crm;
    try {
      crm.DataModuleCreate();
    } catch (const base::Exception &e) {
      // A failed opening must not leave the connection marked as open.
      EXPECT_FALSE(crm.ZConnection1.Connected());
      return e.message();
    }
    // Reached only if nothing was raised; the failure is recorded and the test goes on with an
    // empty message.
    ADD_FAILURE() << "the connection opened";
    return QString();
  }

  tarvio::testing::TempRoot root;
  tarvio::testing::FixtureDatabases databases;
};

} // namespace

TEST_F(ModuloDadosCRM, OpensFromTheConnectionFile) {
  databases.writeConnectionFiles();
  TMD_CRM crm;
  crm.DataModuleCreate();
  EXPECT_TRUE(crm.ZConnection1.Connected());
  crm.QyVendasVendedor.Open();
  EXPECT_TRUE(crm.QyVendasVendedor.FindField("Vendedor") != nullptr);
}

TEST_F(ModuloDadosCRM, WithoutTheFileTheBuiltInSettingsOpenAtFirstUse) {
  TMD_CRM crm;
  crm.DataModuleCreate();
  EXPECT_FALSE(crm.ZConnection1.Connected());
  EXPECT_EQ(crm.ZConnection1.Database, "C:\\CRM_QT\\DadosFB\\DADOS.FDB");
  // Opening a dataset is what connects here, using the built-in path checked above.
  crm.TbCadProdutosSomaEnt.Open();
  EXPECT_TRUE(crm.ZConnection1.Connected());
  EXPECT_TRUE(crm.TbCadProdutosSomaEnt.IsEmpty());
}

TEST_F(ModuloDadosCRM, NonNumericPortFailsTheOpen) {
  databases.writeConnectionFiles();
  setKey("Port", "abc");
  EXPECT_EQ(creationError(),
            kPrefix + "C:\\CRM_QT\\DadosFB\\DADOS.FDB\r\r'abc' is not a valid integer value");
}

TEST_F(ModuloDadosCRM, MissingOrCorruptDatabaseFileGivesTheComposedMessage) {
  databases.writeConnectionFiles();
  setKey("Database", "C:\\CRM_QT\\Nada\\DADOS.FDB");
  QString message = creationError();
  EXPECT_TRUE(message.startsWith(kPrefix + "C:\\CRM_QT\\Nada\\DADOS.FDB\r\r"))
      << message.toStdString();
  // Only this part of the cause is compared, not its full wording.
  EXPECT_TRUE(message.contains("No such file")) << message.toStdString();

  QFile corrupt(databases.crmPath());
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The file exists but its content is no database, so the opening fails for another reason than a
  // missing file.
  corrupt.write(QByteArray(64 * 1024, '\x5a'));
  corrupt.close();
  // The key still names the missing path from the first half, so it is pointed back at the damaged
  // file.
  setKey("Database", tarvio::testing::FixtureDatabases::CrmDatabase);
  message = creationError();
  EXPECT_TRUE(message.startsWith(kPrefix + "C:\\CRM_QT\\DadosFB\\DADOS.FDB\r\r"))
      << message.toStdString();
  // There must be some cause after the path, whatever its wording.
  EXPECT_GT(message.size(), (kPrefix + "C:\\CRM_QT\\DadosFB\\DADOS.FDB\r\r").size());
}
