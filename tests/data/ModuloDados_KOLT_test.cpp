/*
 * Drives TMD_KOLT inside a temporary root and checks how DataModuleCreate turns the connection
 * file into an open connection or into one failure notice. The fixture supplies the root, the
 * databases and a recording notice, and it writes the support phone into the installation settings
 * before the test body starts. Tests that connect prepare the files first, then build the module
 * and call DataModuleCreate, because the connection takes its values from those files at that
 * moment. Failure cases share expectFailure. The later tests use a connected module to check the
 * insert hooks and the columns of a query, and the last one checks the in-memory item tables
 * without connecting.
 */
#include "data/ModuloDados_KOLT.h"

#include "FirebirdServerProcess.h"
#include "FixtureDatabases.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "data/DatabaseError.h"
#include "data/ItemColumns.h"
#include "platform/DataRoot.h"
#include "platform/IniFile.h"
#include "platform/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tarvio;
using data::TMD_KOLT;

namespace {

// A file that cannot be opened reads as empty bytes, so a missing file shows up as a failed
// comparison with the expected content.
QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent folder is created first because QFile does not create folders. ASSERT_TRUE needs a
// void function and returns from this helper alone: the calling test goes on after a failure here.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The paragraphs are separated by carriage returns without line feeds. The phone in the text must
// stay equal to the one the fixture constructor stores, or the comparison in expectFailure breaks.
const QString kFailure =
    QStringLiteral("No local indicado não encontra-se o banco de dados do Sistema KOLT.\r\r"
                   "Este aplicativo será fechado.\r\r"
                   "Tente conectar novamente com o banco de dados.\r\r"
                   "Caso o problema persista, entre em contato com o suporte técnico\r\r"
                   "pelo telefone (11) 4000-1234.");

class ModuloDadosKOLT : public ::testing::Test {
protected:
  // Members are built before this body runs, so the temporary root already exists when the
  // settings path is resolved.
  ModuloDadosKOLT() {
    platform::IniFile(platform::InstallationSettings::filePath())
        .WriteString("Tarvio", "TelefoneSuporte", "(11) 4000-1234");
  }
  QString iniPath() const { return platform::mapPath(TMD_KOLT::ConnectionFile); }
  void setKey(const QString &key, const QString &value) {
    platform::IniFile(iniPath()).WriteString("Zeos", key, value);
  }
  // The KOLT text, then the database asked for and the client's error (clientError is part of it).
  void expectFailure(TMD_KOLT &kolt, const QString &clientError) {
    EXPECT_TRUE(kolt.terminateRequested());
    EXPECT_FALSE(kolt.ZConnection1.Connected());
    // Exactly one notice is expected, so a test that fails twice must clear the list in between.
    // The assertion also stops before front() would be called on an empty list.
    ASSERT_EQ(notice.shown.size(), 1);
    const QString shown = notice.shown.front();
    // The named part ends with the carriage return after the database, so the text from
    // named.size() onwards is the client's error alone.
    const QString named =
        kFailure + "\r\rBanco de dados: " + kolt.ZConnection1.attachTarget() + "\r";
    EXPECT_TRUE(shown.startsWith(named)) << shown.toStdString();
    EXPECT_TRUE(shown.mid(named.size()).contains(clientError)) << shown.toStdString();
    EXPECT_EQ(kolt.failureText(), shown);
  }

  // The root is declared first, so it is built before the databases and the notice and destroyed
  // after them.
  tarvio::testing::TempRoot root;
  tarvio::testing::FixtureDatabases databases;
  tarvio::testing::RecordingNotice notice;
};

} // namespace

TEST_F(ModuloDadosKOLT, MissingFileIsCreatedWithTheDatabaseOfAdsIni) {
  struct Case {
    const char *kolt80; // nullptr: Ads.ini has no KOLT80 key
    const char *database;
  };
  // The folder is the part of KOLT80 before the first semicolon, with its case kept:
  // "d:\dados;a;B" gives "d:\dados\DADOS_Kolt80.FDB". Without a value the folder is missing and
  // the file name keeps its leading backslash.
  const Case cases[] = {{"D:\\Dados;A", "D:\\Dados\\DADOS_Kolt80.FDB"},
                        {"D:\\Dados", "D:\\Dados\\DADOS_Kolt80.FDB"},
                        {"d:\\dados;a;B", "d:\\dados\\DADOS_Kolt80.FDB"},
                        {nullptr, "\\DADOS_Kolt80.FDB"}};
  for (const Case &c : cases) {
    // An existing connection file is kept as it is, so one left from the previous case would bring
    // back that case's database. Ads.ini goes too, because the nullptr case must run without it.
    QFile::remove(iniPath());
    QFile::remove(platform::mapPath(TMD_KOLT::AdsFile));
    notice.shown.clear();
    if (c.kolt80 != nullptr)
      writeBytes(platform::mapPath(TMD_KOLT::AdsFile),
                 QByteArray("[Databases]\r\nKOLT80=") + c.kolt80 + "\r\n");
    TMD_KOLT kolt(notice);
    kolt.DataModuleCreate();
    // The comparison is byte for byte: keys in alphabetical order, CRLF line ends and no blank
    // line at the end.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[Zeos]\r\nDatabase=") + c.database +
                  "\r\nHostName=Localhost\r\n"
                  "LibraryLocation=C:\\Kolt80\\FireBird\\WOW64\\fbclient.dll\r\nPort=3050\r\n"
                  "Protocol=firebirdd-3.0\r\nUser=SysDBA\r\n")
        << c.database;
    // The connection is set from the new file; no server listens on Localhost here.
    EXPECT_EQ(kolt.ZConnection1.attachTarget(), QString("Localhost/3050:") + c.database);
    EXPECT_EQ(kolt.ZConnection1.LibraryLocation, "C:\\Kolt80\\FireBird\\WOW64\\fbclient.dll");
    EXPECT_EQ(kolt.ZConnection1.Protocol, "firebirdd-3.0");
    expectFailure(kolt, "");
  }
}

TEST_F(ModuloDadosKOLT, ExistingFileIsNeverRewritten) {
  // The comment line, the upper-case section, the lower-case key with spaces around "=" and the
  // extra section would not survive a rewrite. The connection still opens, so section and key
  // names are matched without regard to case.
  const QByteArray content =
      "; mantido como está\r\n[ZEOS]\r\ndatabase = C:\\Kolt80\\Dados\\DADOS_KOLT80.FDB\r\n"
      "HostName=\r\nPort=3050\r\n\r\n[Outra]\r\nDatabase=x\r\n";
  writeBytes(iniPath(), content);
  // Ads.ini names another folder, so taking the database from it would miss the fixture database
  // and the open would fail.
  writeBytes(platform::mapPath(TMD_KOLT::AdsFile), "[Databases]\r\nKOLT80=E:\\Outro;A\r\n");
  TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  EXPECT_TRUE(kolt.ZConnection1.Connected());
  EXPECT_FALSE(kolt.terminateRequested());
  EXPECT_TRUE(notice.shown.isEmpty());
  EXPECT_EQ(readBytes(iniPath()), content);
}

TEST_F(ModuloDadosKOLT, NonNumericPortFailsTheOpenWithTheKoltMessage) {
  databases.writeConnectionFiles();
  // A port that is not a number does not escape from DataModuleCreate as an exception. It ends as
  // a failed open, and the notice quotes the value.
  setKey("Port", "abc");
  TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  expectFailure(kolt, "abc");
}

TEST_F(ModuloDadosKOLT, MissingOrCorruptDatabaseFileGivesTheKoltMessage) {
  databases.writeConnectionFiles();
  setKey("Database", "C:\\Kolt80\\Nada\\DADOS_KOLT80.FDB");
  {
    TMD_KOLT kolt(notice);
    kolt.DataModuleCreate();
    EXPECT_EQ(kolt.ZConnection1.attachTarget(), root.path() + "/C/Kolt80/Nada/DADOS_KOLT80.FDB");
    expectFailure(kolt, "DADOS_KOLT80.FDB");
  }
  notice.shown.clear();
  // The file now exists with 64 KiB of zero bytes, so this open fails on the content and not on a
  // missing path.
  writeBytes(databases.koltPath(), QByteArray(64 * 1024, '\0'));
  setKey("Database", tarvio::testing::FixtureDatabases::KoltDatabase);
  TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  expectFailure(kolt, "");
}

// A KOLT database on a server with a wrong password: the message names the database and carries
// the server's own login refusal, and the password appears nowhere in it.
TEST_F(ModuloDadosKOLT, WrongPasswordWithAServerIsReportedAsTheLoginRefusal) {
  const tarvio::testing::FirebirdServerProcess server;
  if (!server.started())
    GTEST_SKIP() << "Firebird server unavailable here: " << server.error().toStdString();
  const QString database = server.folder() + "/kolt.fdb";
  QString out;
  ASSERT_TRUE(server.runSql(database, "create table T (N integer); commit;", &out, true))
      << out.toStdString();
  setKey("Database", database);
  setKey("HostName", "127.0.0.1");
  setKey("Port", QString::number(server.port()));
  const QString wrong = QStringLiteral("senha-errada-7Qx");
  // Presence and value are kept separately, so a variable that was absent is unset again and not
  // left behind empty. The restore follows directly after the connection attempt, ahead of the
  // checks.
  const bool wasSet = qEnvironmentVariableIsSet("TARVIO_KOLT_PASSWORD");
  const QByteArray previous = qgetenv("TARVIO_KOLT_PASSWORD");
  qputenv("TARVIO_KOLT_PASSWORD", wrong.toUtf8());

  TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  if (wasSet)
    qputenv("TARVIO_KOLT_PASSWORD", previous);
  else
    qunsetenv("TARVIO_KOLT_PASSWORD");

  // With a host set, the database path follows the port unchanged and is not mapped into the
  // temporary root.
  EXPECT_EQ(kolt.ZConnection1.attachTarget(),
            QStringLiteral("127.0.0.1/%1:%2").arg(server.port()).arg(database));
  expectFailure(kolt, "Your user name and password are not defined");
  EXPECT_FALSE(kolt.failureText().contains(wrong));
  EXPECT_FALSE(kolt.failureText().contains(server.password()));
}

TEST_F(ModuloDadosKOLT, InsertHooksPredictTheGeneratedNumberWithoutAdvancingIt) {
  databases.writeConnectionFiles();
  TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  ASSERT_TRUE(kolt.ZConnection1.Connected());
  // With the generator at 41, the next number it hands out is 42.
  kolt.ZConnection1.execute("SET GENERATOR gen_vendas_id TO 41");
  // A step of 0 reads the generator without moving it; a step of 1 would use up the number under
  // test.
  const auto generator = [&](const char *name) {
    return kolt.ZConnection1.execute(QString("select gen_id(%1, 0) from rdb$database").arg(name))
        .rows.front()
        .front()
        .toInt();
  };

  kolt.QyVendas.SQL.Add("SELECT * FROM Vendas WHERE (CodEmpresa) = :Par0 and (NumeroNFe) = :Par1");
  kolt.QyVendas.ParamByName("Par0").setAsInteger(3);
  kolt.QyVendas.ParamByName("Par1").setAsInteger(125);
  kolt.QyVendas.Open();
  kolt.QyVendas.Insert();
  // Insert has already run the hook, which predicts 41 + 1 = 42 while the generator stays at 41.
  EXPECT_EQ(kolt.ProximoNumeroVenda, 42);
  EXPECT_EQ(generator("gen_vendas_id"), 41);
  kolt.QyVendas.FieldByName("CodEmpresa").setAsInteger(3);
  kolt.QyVendas.Post();
  // The row was posted without a NumeroVenda, so the number comes from the database. It equals the
  // prediction as long as no other insert draws from the generator in between.
  EXPECT_EQ(kolt.QyVendas.FieldByName("NumeroVenda").AsInteger(), kolt.ProximoNumeroVenda);

  kolt.QyCadClientes.SQL.Add("SELECT * FROM CadClientes WHERE (CPF_CNPJ) = :Par0");
  kolt.QyCadClientes.ParamByName("Par0").setAsString("119.876.543-21");
  kolt.QyCadClientes.Open();
  kolt.QyCadClientes.Append();
  // Append runs a hook as Insert does. The generator is still at 0, so the prediction is 1, and
  // nothing is posted here.
  EXPECT_EQ(kolt.ProximoCodCliente, 1);
  EXPECT_EQ(generator("gen_cadclientes_id"), 0);
}

TEST_F(ModuloDadosKOLT, BoletoQueryShowsExactlyItsDesignedColumns) {
  databases.writeConnectionFiles();
  TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  kolt.QyConfigBoletos.Open();
  const QStringList names = kolt.QyConfigBoletos.GetFieldNames();
  ASSERT_EQ(names.size(), 35);
  EXPECT_EQ(names.first(), "CODEMPRESA");
  EXPECT_EQ(names.last(), "IDPK");
  kolt.QyConfigBoletos.Close();

  // The query is closed before the table changes, and the next Open compares the designed columns
  // with the table again. The missing one is reported at Open, before any field is read.
  kolt.ZConnection1.execute("ALTER TABLE ConfigBoletos DROP DIASLIMITEPAGTO");
  try {
    kolt.QyConfigBoletos.Open();
    FAIL() << "opened without a designed column";
  } catch (const data::EDatabaseError &e) {
    EXPECT_EQ(e.message(), "QyConfigBoletos: Field 'DIASLIMITEPAGTO' not found");
  }
}

TEST_F(ModuloDadosKOLT, ItemTablesAreOpenWithTheirColumns) {
  TMD_KOLT kolt(notice);
  // DataModuleCreate is not called: constructing the module is enough to open the item tables, and
  // it leaves the connection closed.
  for (data::TMemTable *t : {&kolt.FDMemTable3, &kolt.FDMemTable4, &kolt.FDMemVendasItens}) {
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->FieldCount(), 19 + data::extraItemColumnNames().size());
  }
  EXPECT_FALSE(kolt.ZConnection1.Connected());
}
