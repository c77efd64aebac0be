#include "CycleDatabaseFixture.h"
#include "platform/InstanceLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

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
  ProgramRun run(const QStringList &arguments, const QString &rootDir) {
    crm.ZConnection1.Disconnect();
    kolt.ZConnection1.Disconnect();
    const QString exe = programPath();
    EXPECT_TRUE(QFileInfo(exe).isExecutable()) << "build the program first: " << exe.toStdString();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(exe, arguments + QStringList{"--root", rootDir});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }
};

TEST_F(ProgramTest, ASecondCopySaysSoExitsZeroAndOpensNoDatabase) {
  tarvio::platform::InstanceLock running;
  ASSERT_TRUE(running.tryLock());
  QTemporaryDir emptyRoot;

  const ProgramRun r = run({"--headless", "--once"}, emptyRoot.path());

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains("O Sistema Tarvio já está aberto!")) << r.err.toStdString();
  EXPECT_EQ(r.out, "");
  // The KOLT module would have written its connection file, FormShow the output folders.
  QDirIterator created(emptyRoot.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  EXPECT_FALSE(created.hasNext()) << created.next().toStdString();
}

TEST_F(ProgramTest, OneHeadlessCycleTellsWhatItDidAndExitsZero) {
  setServico("");
  addVenda(2, "PNFC", 0);
  addVenda(1, "PNF", -1);
  addVenda(3, "PDB", 0);
  // Sale 2 has an item for company 7; the program has no NF-e builder yet, so its stand-in says
  // what it was handed and fails, and the failure is recorded.
  exec("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (2, 7)");
  exec("INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto) "
       "VALUES (2, 1, 'PECAS', 'P1')");
  kolt.ZConnection1.execute("INSERT INTO CadEmpresas (CodEmpresa, RegimeTributario) "
                            "VALUES (7, '3')");

  const ProgramRun r = run({"--headless", "--once"}, root.path());

  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_EQ(lines[0], "Emitindo notas fiscais...");
  EXPECT_EQ(lines[1], "GerarXMLNFe: empresa 7 NF 1 itens 1");
  EXPECT_EQ(lines[2], "Emitindo boletos dos pedidos...");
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
  EXPECT_TRUE(error.rows[0][1].toString().startsWith(
      "Emissão de NF-e indisponível: o gerador da NF-e não está instalado.\rProdutos com "
      "problemas:\r\rP1\r"))
      << error.rows[0][1].toString().toStdString();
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
  EXPECT_EQ(r.out, "Serviço paralizado pelo usuário...\n");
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
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries[0].contains("Conexão Zeos!"));
  EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d ")
                  .match(entries[1])
                  .hasMatch())
      << entries[1].toStdString();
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
