// Two installations of the program, each with its own data root, working the same CRM and KOLT
// databases on one Firebird server over TCP, as two workstations of a firm would.

#include "FirebirdServerProcess.h"
#include "FixtureDatabases.h"
#include "data/TConnection.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace tarvio;
using tarvio::testing::FirebirdServerProcess;
using tarvio::testing::FixtureDatabases;

namespace {

constexpr int kVendas = 200;
constexpr int kPrimeiraVenda = 1001;

// Even sales belong to company 1; odd ones are split product by product between 3 and 4.
QList<int> empresasDaVenda(int numeroVenda) {
  return numeroVenda % 2 == 0 ? QList<int>{1} : QList<int>{3, 4};
}

QString dadosDasVendas() {
  QString sql;
  for (const int empresa : {1, 3, 4})
    sql += QStringLiteral("INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, UF, RegimeTributario) "
                          "VALUES (%1, 'Empresa %1 Ltda', 'SP', '3 - Regime Normal');\n"
                          "INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (%1, %2);\n")
               .arg(empresa)
               .arg(empresa * 1000);
  sql += "INSERT INTO Customizacao (ExibirModulos) VALUES ('SIM');\n";
  return sql;
}

QString vendasPendentes() {
  QString sql = "INSERT INTO Servicos (Tarvio) VALUES ('');\n"
                "INSERT INTO CadClientes (CodCliente, Nome, UF_NF) VALUES (7, 'Cliente', 'SP');\n"
                "INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (3, 'G', "
                "'A');\n"
                "INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (4, 'G', "
                "'B');\n";
  const QString item = QStringLiteral(
      "INSERT INTO VendasItens (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, "
      "Quantidade, ValorUnitItem, ValorTotalItem) VALUES (%1, %2, 'G', '%3', 'Peça', 2, 5, 10);\n");
  for (int n = kPrimeiraVenda; n < kPrimeiraVenda + kVendas; ++n) {
    sql += QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, "
                          "ValorFrete, ValorODA) VALUES (%1, 'PNF', 0, 7, 0, 0);\n")
               .arg(n);
    if (empresasDaVenda(n).size() == 1)
      sql +=
          QStringLiteral("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (%1, 1);\n")
              .arg(n);
    sql += item.arg(n).arg(1).arg("A") + item.arg(n).arg(2).arg("B");
  }
  return sql + "COMMIT;\n";
}

// One installation: its data root with the two connection files naming the server.
class Instalacao {
public:
  Instalacao(const FirebirdServerProcess &server, const QString &crm, const QString &kolt) {
    escrever("C/CRM_QT/ConnectionDefs_CRM_QT.ini", "FireBird", server.port(), crm);
    escrever("C/Kolt80/ConnectionDefs_Kolt80.ini", "Zeos", server.port(), kolt);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVIO_CRM_PASSWORD", server.password());
    env.insert("TARVIO_KOLT_PASSWORD", server.password());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", root_.path());
    processo_.setProcessEnvironment(env);
    processo_.setProgram(QStringLiteral(TARVIO_BINARY));
    processo_.setArguments({"--headless", "--once", "--root", root_.path()});
  }

  void iniciar() { processo_.start(); }
  // The exit code, with everything the run printed.
  int terminar(QString &saida) {
    if (!processo_.waitForFinished(180000))
      processo_.kill();
    saida = QString::fromUtf8(processo_.readAllStandardOutput() + processo_.readAllStandardError());
    return processo_.exitStatus() == QProcess::NormalExit ? processo_.exitCode() : -1;
  }

private:
  void escrever(const QString &arquivo, const char *secao, int porta, const QString &banco) {
    const QString caminho = root_.filePath(arquivo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[%1]\r\nDatabase=%2\r\nHostName=127.0.0.1\r\nPort=%3\r\n")
                .arg(secao, banco)
                .arg(porta)
                .toUtf8());
  }

  QTemporaryDir root_;
  QProcess processo_;
};

class ServidorFirebirdTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!server.started())
      GTEST_SKIP() << "Servidor Firebird indisponível aqui: " << server.error().toStdString();
    QString out;
    ASSERT_TRUE(server.runSql(crmPath, FixtureDatabases::fixture("crm.sql") + vendasPendentes(),
                              &out, true))
        << out.toStdString();
    ASSERT_TRUE(server.runSql(
        koltPath, FixtureDatabases::fixture("kolt.sql") + dadosDasVendas() + "COMMIT;\n", &out,
        true))
        << out.toStdString();
    crm = conectar("crm", crmPath);
    kolt = conectar("kolt", koltPath);
  }

  std::unique_ptr<data::TConnection> conectar(const QString &nome, const QString &banco) {
    auto c = std::make_unique<data::TConnection>(nome);
    c->HostName = QStringLiteral("127.0.0.1");
    c->Port = server.port();
    c->Database = banco;
    c->User = QStringLiteral("SYSDBA");
    c->ClientCodepage = QStringLiteral("LATIN1");
    c->PasswordSource = [p = server.password()] { return p; };
    c->Connect();
    return c;
  }

  // How many outcome records each sale and company has: an NF-e key, a rejection, or one
  // recorded failure (ErrosGerais holds one row per sale and company whose reason grows by
  // appending; each recorded failure ends with its list of products).
  QMap<QPair<int, int>, int> registrosPorVendaEmpresa() {
    QMap<QPair<int, int>, int> contagem;
    for (const char *tabela : {"VendasChaveProtNFe", "NFNaoEmitidas"})
      for (const QVariantList &r :
           crm->execute(QStringLiteral("SELECT NumeroVenda, CodEmpresa FROM %1").arg(tabela)).rows)
        ++contagem[{r[0].toInt(), r[1].toInt()}];
    for (const QVariantList &r :
         crm->execute("SELECT NumeroVenda, CodEmpresa, Motivo FROM ErrosGerais").rows)
      contagem[{r[0].toInt(), r[1].toInt()}] +=
          int(r[2].toString().count(QStringLiteral("Produtos com problemas:")));
    return contagem;
  }

  // The NF-e numbers each company issued, read from the keys: no number is missing between the
  // first and the last and none is used twice.
  void esperarNumeracaoSemFalhaNemRepeticao() {
    QMap<QString, std::multiset<int>> numeros;
    for (const QVariantList &r : crm->execute("SELECT ChaveAcesso FROM VendasChaveProtNFe").rows) {
      const QString chave = r[0].toString();
      numeros[chave.mid(6, 14)].insert(chave.mid(25, 9).toInt());
    }
    for (auto it = numeros.cbegin(); it != numeros.cend(); ++it) {
      const std::multiset<int> &n = it.value();
      const std::set<int> distintos(n.begin(), n.end());
      EXPECT_EQ(distintos.size(), n.size()) << "número repetido, CNPJ " << it.key().toStdString();
      EXPECT_EQ(*distintos.rbegin() - *distintos.begin() + 1, int(distintos.size()))
          << "falha na numeração, CNPJ " << it.key().toStdString();
    }
  }

  FirebirdServerProcess server;
  QString crmPath = server.folder() + "/crm.fdb";
  QString koltPath = server.folder() + "/kolt.fdb";
  std::unique_ptr<data::TConnection> crm;
  std::unique_ptr<data::TConnection> kolt;
};

TEST_F(ServidorFirebirdTest, TwoCopiesOnOneServerHandleEverySaleExactlyOnce) {
  Instalacao a(server, crmPath, koltPath);
  Instalacao b(server, crmPath, koltPath);
  a.iniciar();
  b.iniciar();
  QString saidaA, saidaB;
  EXPECT_EQ(a.terminar(saidaA), 0) << saidaA.toStdString();
  EXPECT_EQ(b.terminar(saidaB), 0) << saidaB.toStdString();
  for (const QString &saida : {saidaA, saidaB}) {
    EXPECT_TRUE(saida.contains("Resumo do ciclo")) << saida.toStdString();
    for (const char *erro : {"deadlock", "lock conflict", "update conflicts"})
      EXPECT_FALSE(saida.contains(QLatin1String(erro), Qt::CaseInsensitive)) << saida.toStdString();
  }

  const data::ResultSet abertas =
      crm->execute("SELECT NumeroVenda, Situacao, Status FROM Vendas WHERE Situacao <> 'PD' OR "
                   "Status <> 0 ORDER BY NumeroVenda");
  EXPECT_TRUE(abertas.rows.empty()) << abertas.rows.size() << " vendas não terminaram PD/0, "
                                    << "a primeira " << abertas.rows[0][0].toInt();

  const QMap<QPair<int, int>, int> registros = registrosPorVendaEmpresa();
  int esperados = 0;
  for (int n = kPrimeiraVenda; n < kPrimeiraVenda + kVendas; ++n)
    for (const int empresa : empresasDaVenda(n)) {
      ++esperados;
      EXPECT_EQ(registros.value({n, empresa}), 1) << "venda " << n << ", empresa " << empresa;
    }
  EXPECT_EQ(registros.size(), esperados);

  if (!crm->execute("SELECT FIRST 1 ChaveAcesso FROM VendasChaveProtNFe").rows.empty())
    esperarNumeracaoSemFalhaNemRepeticao();
}

} // namespace
