// Two installations of the program, each with its own data root, working the same CRM and KOLT
// databases on one Firebird server over TCP, as two workstations of a firm would, and sending
// their NF-e to one SEFAZ test double.

#include "FirebirdServerProcess.h"
#include "FixtureDatabases.h"
#include "SefazSimProcess.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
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
using tarvio::testing::SefazSimProcess;
using tarvio::testing::TestCertificates;

namespace {

constexpr int kVendas = 200;
constexpr int kPrimeiraVenda = 1001;

// The demo's companies that the sales go to (scripts/demo/kolt.sql), each with a certificate.
struct Emissora {
  int codigo;
  const char *nome;
  const char *cnpj;
  char serial;
};
constexpr Emissora kEmissoras[] = {{1, "COMERCIO TARVIO LTDA", "11222333000181", 0x31},
                                   {3, "TARVIO INDUSTRIA DE MAQUINAS LTDA", "33444555000181", 0x33},
                                   {4, "TARVIO FERRAMENTAS ME", "44555666000181", 0x34}};

// Even sales belong to company 1; odd ones are split product by product between 3 and 4.
QList<int> empresasDaVenda(int numeroVenda) {
  return numeroVenda % 2 == 0 ? QList<int>{1} : QList<int>{3, 4};
}

QString demo(const QString &arquivo) {
  QFile f(QStringLiteral(TARVIO_FIXTURES_DIR "/../../scripts/demo/") + arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The demo's customers and products without its sales, then the pending sales: company 1 sells
// drills under the normal regime; the split pair's rivets (company 3) and pliers (company 4,
// simplified regime) go out on two NF-e. Quantities differ from sale to sale, as the ERP takes a
// second NF-e of the same total to the same customer on one day for a repeat.
QString vendasPendentes() {
  QString sql = demo("crm.sql") +
                "DELETE FROM VendasItens; DELETE FROM VendasVendedor; DELETE FROM VendasFatura;\n"
                "DELETE FROM VendasTransp; DELETE FROM VendasLogMov; DELETE FROM Vendas;\n";
  const auto item = [](int venda, int lanc, const char *produto, int quantidade, double unitario,
                       const char *cst, int aliquota) {
    const double valor = quantidade * unitario;
    return QStringLiteral(
               "INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, "
               "Descricao, Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, "
               "ValorUnitItem, ValorTotalItem, AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) "
               "VALUES (%1, %2, CURRENT_DATE, %3, 'UN', '%4', '8467.21.00', '5.102', %5, 0, %6, "
               "%7, 0, %8, 0, %9);\n")
        .arg(venda)
        .arg(lanc)
        .arg(QLatin1String(produto), QLatin1String(cst))
        .arg(quantidade)
        .arg(unitario, 0, 'f', 2)
        .arg(valor, 0, 'f', 2)
        .arg(aliquota)
        .arg(qRound64(valor * aliquota) / 100.0, 0, 'f', 2);
  };
  for (int n = kPrimeiraVenda; n < kPrimeiraVenda + kVendas; ++n) {
    const int q = n - kPrimeiraVenda + 1;
    sql +=
        QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, "
                       "TotalDesc, TotalIPI, ValorFrete, ValorODA) VALUES (%1, 'PNF', 0, 7, "
                       "CURRENT_DATE, 0, 0, 0, 0);\n")
            .arg(n);
    if (empresasDaVenda(n).size() == 1) {
      sql +=
          QStringLiteral("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (%1, 1);\n")
              .arg(n);
      sql += item(n, 1, "'FERRAM', 'F-10', 'Furadeira de impacto 650 W'", q, 389.90, "000", 18);
      continue;
    }
    sql += item(n, 1, "'FIXACAO', 'P-500', 'Rebite pop 4 mm'", 100 * q, 0.05, "000", 18);
    sql += item(n, 2, "'FERRAM', 'F-40', 'Alicate universal 8 pol'", q, 42.00, "0102", 0);
  }
  return sql + "COMMIT;\n";
}

// The folder both installations take their certificates, service table and schemas from: a
// certificate per company, the double's CA among the trusted roots, the double's addresses.
class Comum {
public:
  Comum() : certificados(dir.path()) {
    for (const Emissora &e : kEmissoras)
      emitidos << certificados.issue({.commonName = QStringLiteral("%1:%2").arg(e.nome, e.cnpj),
                                      .serial = QByteArray(8, e.serial),
                                      .sanCnpj = QString::fromLatin1(e.cnpj)},
                                     QStringLiteral("empresa%1").arg(e.codigo));
  }

  QString certificadosSql() const {
    QString sql;
    for (qsizetype i = 0; i < emitidos.size(); ++i)
      sql += QStringLiteral("UPDATE CadEmpresas SET NumSerieCert = '%1', SenhaCert = '%2' WHERE "
                            "CodEmpresa = %3;\n")
                 .arg(emitidos[i].serial, TestCertificates::password())
                 .arg(kEmissoras[i].codigo);
    return sql;
  }

  // The service table naming the double.
  QString servicos(const SefazSimProcess &sim) const {
    const QString caminho = dir.filePath("servicos-sim.ini");
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
      f.write(("[NFe_SP_H]\nNfeAutorizacao_4.00=" + sim.url("NFeAutorizacao4") +
               "\nNfeRetAutorizacao_4.00=" + sim.url("NFeRetAutorizacao4") +
               "\nNfeConsultaProtocolo_4.00=" + sim.url("NFeConsultaProtocolo4") + "\n")
                  .toUtf8());
    return caminho;
  }

  QTemporaryDir dir;
  TestCertificates certificados;
  QList<tarvio::testing::TestCertificate> emitidos;
};

// One installation: its data root with the two connection files naming the server, the company
// certificates and tarvio.ini naming the double's service table.
class Instalacao {
public:
  Instalacao(const FirebirdServerProcess &server, const QString &crm, const QString &kolt,
             const Comum &comum, const QString &servicos) {
    escrever("C/CRM_QT/ConnectionDefs_CRM_QT.ini", ini("FireBird", crm, server.port()).toUtf8());
    escrever("C/Kolt80/ConnectionDefs_Kolt80.ini", ini("Zeos", kolt, server.port()).toUtf8());
    for (const tarvio::testing::TestCertificate &c : comum.emitidos)
      escrever("Certificados/My/" + QFileInfo(c.pfxPath).fileName(), c.pkcs12);
    QFile ca(comum.certificados.caPem());
    escrever("Certificados/Raizes/ca.pem", ca.open(QIODevice::ReadOnly) ? ca.readAll() : "");
    escrever("tarvio.ini", QStringLiteral("[Tarvio]\nServicos=%1\nSchemas=%2\n")
                               .arg(servicos, tarvio::testing::schemasFolder())
                               .toUtf8());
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
  // What the run wrote to its log (failures of the KOLT copy among them).
  QString registro() const {
    QFile f(root_.filePath("C/Kolt80/Tarvio/Tarvio.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The exit code, with everything the run printed.
  int terminar(QString &saida) {
    if (!processo_.waitForFinished(240000))
      processo_.kill();
    saida = QString::fromUtf8(processo_.readAllStandardOutput() + processo_.readAllStandardError());
    return processo_.exitStatus() == QProcess::NormalExit ? processo_.exitCode() : -1;
  }

private:
  static QString ini(const char *secao, const QString &banco, int porta) {
    return QStringLiteral("[%1]\r\nDatabase=%2\r\nHostName=127.0.0.1\r\nPort=%3\r\n")
        .arg(secao, banco)
        .arg(porta);
  }

  void escrever(const QString &arquivo, const QByteArray &conteudo) {
    const QString caminho = root_.filePath(arquivo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(conteudo);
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
    ASSERT_TRUE(server.runSql(koltPath,
                              FixtureDatabases::fixture("kolt.sql") + demo("kolt.sql") +
                                  comum.certificadosSql() + "COMMIT;\n",
                              &out, true))
        << out.toStdString();
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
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

  // The keys the double kept (a protocol with its number), each with how often, and whether each
  // was authorised (100).
  QMap<QString, int> mantidasPelaSefaz() {
    QMap<QString, int> chaves;
    QFile f(protocolLog);
    if (!f.open(QIODevice::ReadOnly))
      return chaves;
    for (const QByteArray &linha : f.readAll().split('\n'))
      if (const QList<QByteArray> campos = linha.split(' ');
          campos.size() == 3 && campos[2] != "-") {
        EXPECT_EQ(campos[1], "100") << linha.toStdString();
        ++chaves[QString::fromLatin1(campos[0])];
      }
    return chaves;
  }

  QMap<QString, int> chavesPorBanco(data::TConnection &banco) {
    QMap<QString, int> chaves;
    for (const QVariantList &r : banco.execute("SELECT ChaveAcesso FROM VendasChaveProtNFe").rows)
      ++chaves[r[0].toString()];
    return chaves;
  }

  FirebirdServerProcess server;
  Comum comum;
  QString protocolLog = comum.dir.filePath("protocolos.log");
  SefazSimProcess sim{comum.certificados, {.protocolLog = protocolLog}};
  QString servicos = comum.servicos(sim);
  QString crmPath = server.folder() + "/crm.fdb";
  QString koltPath = server.folder() + "/kolt.fdb";
  std::unique_ptr<data::TConnection> crm;
  std::unique_ptr<data::TConnection> kolt;
};

// Every sale ends invoiced exactly once: one authorised NF-e per sale and company, in the CRM,
// at the authority and in KOLT alike, and each company's numbers run without gap or repeat
// though both copies take them from the same NumeroNF row.
TEST_F(ServidorFirebirdTest, TwoCopiesOnOneServerInvoiceEverySaleExactlyOnce) {
  Instalacao a(server, crmPath, koltPath, comum, servicos);
  Instalacao b(server, crmPath, koltPath, comum, servicos);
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
  for (const char *tabela : {"NFNaoEmitidas", "ErrosGerais"}) {
    const data::ResultSet falhas =
        crm->execute(QStringLiteral("SELECT NumeroVenda, CodEmpresa, Motivo FROM %1").arg(tabela));
    EXPECT_TRUE(falhas.rows.empty())
        << tabela << ": venda " << falhas.rows[0][0].toInt() << ", empresa "
        << falhas.rows[0][1].toInt() << ": " << falhas.rows[0][2].toString().toStdString();
  }

  const QMap<QPair<int, int>, int> registros = registrosPorVendaEmpresa();
  int esperados = 0;
  for (int n = kPrimeiraVenda; n < kPrimeiraVenda + kVendas; ++n)
    for (const int empresa : empresasDaVenda(n)) {
      ++esperados;
      EXPECT_EQ(registros.value({n, empresa}), 1) << "venda " << n << ", empresa " << empresa;
    }
  EXPECT_EQ(registros.size(), esperados);

  const QMap<QString, int> noCrm = chavesPorBanco(*crm);
  EXPECT_EQ(noCrm.size(), esperados);
  EXPECT_EQ(mantidasPelaSefaz(), noCrm) << "a SEFAZ de teste e o CRM divergem nas NF-e";
  const QMap<QString, int> noKolt = chavesPorBanco(*kolt);
  for (auto it = noCrm.cbegin(); it != noCrm.cend(); ++it)
    EXPECT_EQ(noKolt.value(it.key()), 1)
        << "cópias no KOLT da NF-e " << it.key().toStdString() << "\n"
        << a.registro().toStdString() << b.registro().toStdString();
  EXPECT_EQ(noKolt.size(), noCrm.size());
  esperarNumeracaoSemFalhaNemRepeticao();

  // NumeroNF ends at each company's last number, from which the next cycle goes on.
  QMap<QString, int> ultimas;
  for (auto it = noCrm.cbegin(); it != noCrm.cend(); ++it)
    ultimas[it.key().mid(6, 14)] =
        std::max(ultimas[it.key().mid(6, 14)], it.key().mid(25, 9).toInt());
  for (const Emissora &e : kEmissoras)
    EXPECT_EQ(kolt->execute("SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = ?", {e.codigo})
                  .rows[0][0]
                  .toInt(),
              ultimas.value(QString::fromLatin1(e.cnpj)))
        << "empresa " << e.codigo;
}

} // namespace
