#include "CycleDatabaseFixture.h"
#include "FirebirdServerProcess.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
#include "platform/IniFile.h"
#include "platform/InstanceLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>

using namespace tarvio::app::testing;

namespace {

// The program built beside this test: <build>/src/tarvio, or the one $TARVIO_EXE names.
QString programPath() {
  const QString named = qEnvironmentVariable("TARVIO_EXE");
  if (!named.isEmpty())
    return named;
  const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe"));
  return QFileInfo(self).absolutePath() + "/../src/tarvio";
}

struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// The program's own lock folder, so no real copy and no other test run interferes.
class ProgramTest : public CycleDatabaseTest {
protected:
  QTemporaryDir runtime;
  QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");

  ProgramTest() {
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  ~ProgramTest() override { qputenv("XDG_RUNTIME_DIR", previousRuntime); }

  // The embedded engine lets one process at a time open a database file: the test lets go of
  // both before the program starts.
  void start(QProcess &p, const QStringList &arguments, const QString &rootDir) {
    crm.ZConnection1.Disconnect();
    kolt.ZConnection1.Disconnect();
    const QString exe = programPath();
    EXPECT_TRUE(QFileInfo(exe).isExecutable()) << "build the program first: " << exe.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVIO_SCHEMAS", tarvio::testing::schemasFolder());
    p.setProcessEnvironment(env);
    p.start(exe, arguments + QStringList{"--root", rootDir});
  }

  ProgramRun run(const QStringList &arguments, const QString &rootDir) {
    QProcess p;
    start(p, arguments, rootDir);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

  // The output lines after the start-up line, which says what the run uses.
  static QStringList cycleLines(const ProgramRun &r) {
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    if (!lines.isEmpty()) {
      EXPECT_TRUE(lines.front().startsWith("Raiz de dados: ")) << lines.front().toStdString();
      lines.removeFirst();
    }
    return lines;
  }
};

TEST_F(ProgramTest, ASecondCopySaysSoExitsZeroAndOpensNoDatabase) {
  QTemporaryDir emptyRoot;
  tarvio::platform::InstanceLock running(emptyRoot.path());
  ASSERT_TRUE(running.tryLock());

  const ProgramRun r = run({"--headless", "--once"}, emptyRoot.path());

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains("O Sistema Tarvio já está aberto!")) << r.err.toStdString();
  EXPECT_EQ(r.out, "");
  // The KOLT module would have written its connection file, FormShow the output folders.
  EXPECT_EQ(QDir(emptyRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"Tarvio.exe.lock"});
}

// Two installations, each with its own root, run at the same time; the lock of one is no
// obstacle to the other.
TEST_F(ProgramTest, TwoRootsRunSideBySide) {
  QTemporaryDir other;
  tarvio::platform::InstanceLock running(other.path());
  ASSERT_TRUE(running.tryLock());
  setServico("P");

  const ProgramRun r = run({"--headless", "--once"}, root.path());

  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(cycleLines(r), QStringList{"Serviço paralizado pelo usuário..."});
}

TEST_F(ProgramTest, OneHeadlessCycleTellsWhatItDidAndExitsZero) {
  setServico("");
  addVenda(2, "PNFC", 0);
  addVenda(1, "PNF", -1);
  addVenda(3, "PDB", 0);
  // Sale 2 has an item for company 7, whose profile holds no certificate or address: the builder
  // fails before anything is signed, and the failure is recorded.
  exec("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (2, 7)");
  exec("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto) "
       "VALUES (2, 1, 'PECAS', 'P1')");
  kolt.ZConnection1.execute("INSERT INTO CadEmpresas (CodEmpresa, RegimeTributario) "
                            "VALUES (7, '3')");

  const ProgramRun r = run({"--headless", "--once"}, root.path());

  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith(
      "Raiz de dados: " + root.path() + "; tabela de serviços: embutida; schemas: " +
      tarvio::testing::schemasFolder() + "; certificados: " + root.path() + "/Certificados/My\n"))
      << r.out.toStdString();
  const QStringList lines = cycleLines(r);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_EQ(lines[0], "Emitindo notas fiscais...");
  EXPECT_EQ(lines[1], "Emitindo boletos dos pedidos...");
  // Sale 1 had nothing to invoice, sale 2 failed; the order had no instalments.
  EXPECT_EQ(lines[2], "Resumo do ciclo: vendas 2 (faturadas 0, com falha 1), pedidos 1, boletos 0");
  EXPECT_TRUE(lines[3].startsWith("Próxima emissão às ")) << lines[3].toStdString();
  EXPECT_TRUE(QDir(root.path() + "/C/Kolt80/Tarvio/XML").exists());

  // Sale 1, left claimed by an interrupted run, was released and closed with nothing to invoice;
  // the order went through the order boletos: closed and released (it has no instalments).
  const auto sales = crm.ZConnection1.execute(
      "SELECT NumeroVenda, Situacao, Status FROM Vendas ORDER BY NumeroVenda");
  QStringList states;
  for (const QVariantList &row : sales.rows)
    states << row[0].toString() + ":" + row[1].toString() + "/" + row[2].toString();
  EXPECT_EQ(states, QStringList({"1:PD/0", "2:PD/0", "3:PD/0"}));
  const auto error =
      crm.ZConnection1.execute("SELECT CodEmpresa, Motivo FROM ErrosGerais WHERE NumeroVenda = 2");
  ASSERT_EQ(error.rows.size(), 1u);
  EXPECT_EQ(error.rows[0][0].toInt(), 7);
  EXPECT_TRUE(error.rows[0][1].toString().endsWith("\rProdutos com problemas:\r\rP1\r"))
      << error.rows[0][1].toString().toStdString();
  EXPECT_FALSE(error.rows[0][1].toString().startsWith("\r"));
  const auto flag = crm.ZConnection1.execute("SELECT EmitiuNFe FROM VendasItens");
  EXPECT_EQ(flag.rows[0][0].toString(), "N");
}

TEST_F(ProgramTest, TheWindowRunsTheFirstCycleAboutASecondAfterShowing) {
  setServico("");
  addVenda(9, "PDB", 0);

  const ProgramRun r = run({"--once"}, root.path());

  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(statusOf("Situacao = 'PD'"), QStringList{"9:0"});
}

TEST_F(ProgramTest, APausedServiceIsANormalEnd) {
  setServico("P");

  const ProgramRun r = run({"--headless", "--once"}, root.path());

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(cycleLines(r), QStringList{"Serviço paralizado pelo usuário..."});
}

TEST_F(ProgramTest, ACycleThatStopsOnAnErrorExitsNonZeroAndLogsIt) {
  // The CRM connection file names a database that is not there: the start-up reports it, the
  // program goes on, and the first statement of the cycle fails.
  QFile::remove(databases.crmPath());

  const ProgramRun r = run({"--headless", "--once"}, root.path());

  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.count("Erro de conexão com o banco de dados - Conexão Zeos! "), 1)
      << r.err.toStdString();
  QFile log(root.path() + "/C/Kolt80/Tarvio/Tarvio.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList entries = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_TRUE(entries[0].contains("Raiz de dados: " + root.path()));
  EXPECT_TRUE(entries[1].contains("Conexão Zeos!"));
  EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d ")
                  .match(entries[2])
                  .hasMatch())
      << entries[2].toStdString();
}

// The KOLT database on a server, with a wrong password in the environment: the start stops, and
// both what is shown and the log name the database and carry the server's login refusal, never
// the password.
TEST_F(ProgramTest, AWrongKoltPasswordWithAServerIsReportedAsSuchAndNeverShown) {
  const tarvio::testing::FirebirdServerProcess server;
  if (!server.started())
    GTEST_SKIP() << "Firebird server unavailable here: " << server.error().toStdString();
  const QString database = server.folder() + "/kolt.fdb";
  QString sqlOut;
  ASSERT_TRUE(server.runSql(database, "create table T (N integer); commit;", &sqlOut, true))
      << sqlOut.toStdString();
  tarvio::platform::IniFile koltFile(root.path() + "/C/Kolt80/ConnectionDefs_Kolt80.ini");
  koltFile.WriteString("Zeos", "Database", database);
  koltFile.WriteString("Zeos", "HostName", "127.0.0.1");
  koltFile.WriteString("Zeos", "Port", QString::number(server.port()));
  const QString wrong = QStringLiteral("senha-errada-7Qx");
  const bool wasSet = qEnvironmentVariableIsSet("TARVIO_KOLT_PASSWORD");
  const QByteArray previous = qgetenv("TARVIO_KOLT_PASSWORD");
  qputenv("TARVIO_KOLT_PASSWORD", wrong.toUtf8());

  const ProgramRun r = run({"--headless", "--once"}, root.path());
  if (wasSet)
    qputenv("TARVIO_KOLT_PASSWORD", previous);
  else
    qunsetenv("TARVIO_KOLT_PASSWORD");

  EXPECT_EQ(r.exitCode, 1);
  QFile logFile(root.path() + "/C/Kolt80/Tarvio/Tarvio.log");
  ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(logFile.readAll());
  const QString target =
      QStringLiteral("Banco de dados: 127.0.0.1/%1:%2").arg(server.port()).arg(database);
  const QString refusal = QStringLiteral("Your user name and password are not defined");
  for (const QString &text : {r.err, log}) {
    EXPECT_TRUE(
        text.contains("No local indicado não encontra-se o banco de dados do Sistema KOLT."))
        << text.toStdString();
    EXPECT_TRUE(text.contains(target)) << text.toStdString();
    EXPECT_TRUE(text.contains(refusal)) << text.toStdString();
  }
  for (const QString &text : {r.out, r.err, log}) {
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
    EXPECT_FALSE(text.contains(server.password())) << text.toStdString();
  }
}

// A table that was named but is not there stops the start: the built-in table would send the
// documents to the real authorities.
TEST_F(ProgramTest, ANamedServiceTableThatIsMissingStopsTheStart) {
  setServico("");
  addVenda(2, "PNFC", 0);
  tarvio::platform::IniFile(root.path() + "/tarvio.ini")
      .WriteString("Tarvio", "Servicos", "C:\\Kolt80\\sim.ini");

  for (const QStringList &how : {QStringList{}, QStringList{"--servicos", "/nao/existe.ini"}}) {
    const ProgramRun r = run(QStringList{"--headless", "--once"} + how, root.path());
    const QString file = how.isEmpty() ? root.path() + "/C/Kolt80/sim.ini" : "/nao/existe.ini";
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Tabela de serviços " + file + " não pôde ser lida"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("A tabela embutida não é usada em seu lugar."))
        << r.err.toStdString();
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(QDir(root.path() + "/C/Kolt80/Tarvio/XML").exists());
}

// SIGTERM while the service runs: the cycle in hand ends at a safe point, the program ends with 0
// and every sale is as it was (the processing stand-ins claim nothing; a real one finishes the
// sale in hand and leaves the others untouched).
TEST_F(ProgramTest, SigtermEndsTheServiceCleanlyWithExitZero) {
  setServico("");
  for (int n = 1; n <= 40; ++n)
    addVenda(n, "PNF", 0);
  for (const int signal : {SIGTERM, SIGINT}) {
    QProcess p;
    start(p, {"--headless"}, root.path());
    ASSERT_TRUE(p.waitForStarted());
    QString out;
    while (!out.contains("Próxima emissão às ") && p.waitForReadyRead(30000))
      out += QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_TRUE(out.contains("Próxima emissão às ")) << out.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), signal);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << signal;
  }
  crm.DataModuleCreate();
  EXPECT_EQ(statusOf("Status <> 0"), QStringList{});
}

// What support runs first: on a sound installation every line is OK; on a broken one the lines
// name what is broken and the result is 1.
TEST_F(ProgramTest, CheckPassesOnASoundRootAndNamesWhatIsBroken) {
  const tarvio::testing::TestCertificates certificates(root.path());
  const auto addEmpresa = [&](int codigo, const QString &serial) {
    kolt.ZConnection1.execute(
        "INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, CNPJ, UF, AmbienteNFe, SenhaCert, "
        "NumSerieCert) VALUES (?, 'EMPRESA TESTE LTDA', '11222333000181', 'SP', '2', ?, ?)",
        {codigo, tarvio::testing::TestCertificates::password(), serial});
  };
  addEmpresa(1, certificates.empresa().serial);

  const ProgramRun sound = run({"--check"}, root.path());
  EXPECT_EQ(sound.exitCode, 0) << sound.out.toStdString();
  const QStringList lines = sound.out.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.filter(QRegularExpression("^OK ")).size(), 9) << sound.out.toStdString();
  EXPECT_TRUE(sound.out.contains("Empresa 1 certificado: série " + certificates.empresa().serial +
                                 ", EMPRESA TESTE LTDA, válido até "))
      << sound.out.toStdString();
  EXPECT_TRUE(sound.out.contains("Empresa 1 endereços SEFAZ: https://")) << sound.out.toStdString();
  EXPECT_EQ(lines.last(), "Verificação: tudo certo");

  addEmpresa(2, "DEADBEEF");
  tarvio::platform::IniFile(root.path() + "/tarvio.ini")
      .WriteString("Tarvio", "Servicos", "C:\\Kolt80\\sim.ini");
  const ProgramRun broken = run({"--check"}, root.path());
  EXPECT_EQ(broken.exitCode, 1);
  const QStringList failures =
      broken.out.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^FALHA "));
  ASSERT_EQ(failures.size(), 4) << broken.out.toStdString();
  EXPECT_TRUE(failures[0].startsWith("FALHA  Tabela de serviços: Tabela de serviços " +
                                     root.path() + "/C/Kolt80/sim.ini não pôde ser lida"));
  EXPECT_TRUE(failures[1].startsWith("FALHA  Empresa 1 endereços SEFAZ: Tabela de serviços"));
  EXPECT_EQ(failures[2], "FALHA  Empresa 2 certificado: Certificado Série: \"DEADBEEF\", não "
                         "encontrado!");
  EXPECT_TRUE(failures[3].startsWith("FALHA  Empresa 2 endereços SEFAZ: "));
  EXPECT_TRUE(broken.out.contains("OK     Empresa 1 certificado: "));
}

TEST_F(ProgramTest, HelpAndUnknownArguments) {
  const ProgramRun help = run({"--help"}, root.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("--headless"));
  EXPECT_TRUE(help.out.contains("--once"));

  const ProgramRun wrong = run({"--turbo"}, root.path());
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_TRUE(wrong.err.contains("opção desconhecida: --turbo"));
}

} // namespace
