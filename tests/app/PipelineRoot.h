#pragma once

#include "CycleDatabaseFixture.h"
#include "SefazSimProcess.h"
#include "TestCertificates.h"
#include "TestSchemas.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

namespace tarvio::app::testing {

// One run of the real program.
struct PipelineRun {
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  int exitCode = -1;
  int signal = 0; // the signal that ended it, when it crashed
  QString out;
  QString err;
};

// What one sale-company must end as: authorised with this many boletos.
struct NFeEsperada {
  int venda;
  int empresa;
  int boletos;
};

// A root like the demo's: both databases with the demo's companies, customers, sales and orders
// (scripts/demo/*.sql), a certificate per company in the store with its serial and password in
// CadEmpresas, the test CA among the trusted roots, and tarvio.ini naming the service table of a
// SEFAZ test double on 127.0.0.1 and the schema folder. The certificates are made once per suite.
class PipelineTest : public CycleDatabaseTest {
protected:
  struct Empresa {
    int codigo;
    const char *nome;
    const char *cnpj;
    QByteArray serial;
  };

  static void SetUpTestSuite() {
    store_ = std::make_unique<QTemporaryDir>();
    certificates_ = std::make_unique<tarvio::testing::TestCertificates>(store_->path());
    const Empresa empresas[] = {
        {1, "COMERCIO TARVIO LTDA", "11222333000181", QByteArray::fromHex("1A2B3C4D5E6F7081")},
        {2, "OFICINA CONCEICAO ME", "22333444000181", QByteArray::fromHex("1A2B3C4D5E6F7082")},
        {3, "TARVIO INDUSTRIA DE MAQUINAS LTDA", "33444555000181",
         QByteArray::fromHex("1A2B3C4D5E6F7083")},
        {4, "TARVIO FERRAMENTAS ME", "44555666000181", QByteArray::fromHex("1A2B3C4D5E6F7084")},
    };
    for (const Empresa &e : empresas) {
      tarvio::testing::CertificateRequest r;
      r.commonName = QString::fromLatin1(e.nome) + ':' + e.cnpj;
      r.serial = e.serial;
      r.sanCnpj = QString::fromLatin1(e.cnpj);
      serials_[e.codigo] =
          certificates_->issue(r, QStringLiteral("empresa%1").arg(e.codigo)).serial;
    }
  }
  static void TearDownTestSuite() {
    certificates_.reset();
    store_.reset();
  }

  PipelineTest() {
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    load(crm.ZConnection1, "crm.sql");
    load(kolt.ZConnection1, "kolt.sql");
    const QString my = root.path() + "/Certificados/My";
    const QString raizes = root.path() + "/Certificados/Raizes";
    QDir().mkpath(my);
    QDir().mkpath(raizes);
    QFile::copy(certificates_->caPem(), raizes + "/ca-teste.pem");
    for (auto it = serials_.cbegin(); it != serials_.cend(); ++it) {
      const QString pfx = QStringLiteral("/empresa%1.pfx").arg(it.key());
      QFile::copy(certificates_->storeFolder() + pfx, my + pfx);
      kolt.ZConnection1.execute(
          "UPDATE CadEmpresas SET NumSerieCert = ?, SenhaCert = ? WHERE CodEmpresa = ?",
          {it.value(), tarvio::testing::TestCertificates::password(), it.key()});
    }
    sefaz({});
  }
  ~PipelineTest() override { qputenv("XDG_RUNTIME_DIR", previousRuntime); }

  // Only these sales and orders wait; the demo's others are closed already.
  void somente(const QList<int> &vendas) {
    QStringList numeros;
    for (const int v : vendas)
      numeros << QString::number(v);
    exec("UPDATE Vendas SET Situacao = 'PD' WHERE NumeroVenda NOT IN (" + numeros.join(',') + ")");
  }

  // (Re)starts the double with this scenario, logging its protocols, and names it in tarvio.ini.
  // The double is started with both databases closed: a child inheriting the descriptor of an
  // open database file would keep the engine's lock on it, and the program could not open it.
  void sefaz(tarvio::testing::SefazSimScenario cenario) {
    sim.reset();
    cenario.protocolLog = protocolLog();
    crm.ZConnection1.Disconnect();
    kolt.ZConnection1.Disconnect();
    sim.emplace(*certificates_, cenario);
    crm.ZConnection1.Connect();
    kolt.ZConnection1.Connect();
    ASSERT_TRUE(sim->started()) << sim->error().toStdString();
    const QString tabela = root.path() + "/servicos-sim.ini";
    QFile f(tabela);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("[NFe_SP_H]\nNfeAutorizacao_4.00=" + sim->url("NFeAutorizacao4") +
             "\nNfeRetAutorizacao_4.00=" + sim->url("NFeRetAutorizacao4") +
             "\nNfeConsultaProtocolo_4.00=" + sim->url("NFeConsultaProtocolo4") + "\n")
                .toUtf8());
    f.close();
    platform::IniFile ini(root.path() + "/tarvio.ini");
    ini.WriteString("Tarvio", "Servicos", tabela);
    ini.WriteString("Tarvio", "Schemas", tarvio::testing::schemasFolder());
  }

  // One headless cycle; `env` adds variables (the stop point). The embedded engine lets one
  // process at a time open a database file: the test lets go of both first.
  PipelineRun ciclo(const QMap<QString, QString> &env = {}) {
    crm.ZConnection1.Disconnect();
    kolt.ZConnection1.Disconnect();
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("TARVIO_SCHEMAS", tarvio::testing::schemasFolder());
    e.remove("TARVIO_TEST_KILL_AT");
    for (auto it = env.cbegin(); it != env.cend(); ++it)
      e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(TARVIO_BINARY), {"--headless", "--once", "--root", root.path()});
    EXPECT_TRUE(p.waitForFinished(120000));
    PipelineRun r;
    r.exitStatus = p.exitStatus();
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    if (r.exitStatus == QProcess::CrashExit)
      r.signal = p.exitCode();
    crm.ZConnection1.Connect();
    kolt.ZConnection1.Connect();
    return r;
  }

  QList<QVariantList> crmRows(const QString &sql, const QVariantList &values = {}) {
    const auto r = crm.ZConnection1.execute(sql, values);
    return {r.rows.begin(), r.rows.end()};
  }
  QList<QVariantList> koltRows(const QString &sql, const QVariantList &values = {}) {
    const auto r = kolt.ZConnection1.execute(sql, values);
    return {r.rows.begin(), r.rows.end()};
  }
  int crmCount(const QString &sql, const QVariantList &values = {}) {
    return crmRows(sql, values).front().front().toInt();
  }
  int koltCount(const QString &sql, const QVariantList &values = {}) {
    return koltRows(sql, values).front().front().toInt();
  }
  int numeroNF(int empresa) {
    return koltCount("SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = ?", {empresa});
  }

  // The double's protocols: "<key> <cStat> <nProt>" lines, across its restarts.
  QString protocolLog() const { return root.path() + "/protocolos-sim.log"; }
  QStringList protocolos() const {
    QFile f(protocolLog());
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // Keys the double authorised (status 100), one entry per protocol issued.
  QStringList chavesAutorizadas() const {
    QStringList chaves;
    for (const QString &linha : protocolos())
      if (linha.section(' ', 1, 1) == "100")
        chaves << linha.section(' ', 0, 0);
    return chaves;
  }
  QStringList pendentes() const {
    return QDir(root.path() + "/C/Kolt80/Tarvio/Pendentes").entryList(QDir::Files);
  }

  // Every sale-company of the list ends with exactly one NF-e the double authorised, recorded
  // once in the CRM and once in KOLT, one boleto per instalment on both sides; no other NF-e was
  // authorised, no number was used twice, no sale is left claimed or open, nothing is pending.
  void esperarAutorizadas(const std::vector<NFeEsperada> &esperadas) {
    const QStringList autorizadas = chavesAutorizadas();
    EXPECT_EQ(autorizadas.size(), static_cast<qsizetype>(esperadas.size()))
        << protocolos().join('\n').toStdString();
    EXPECT_EQ(std::set<QString>(autorizadas.begin(), autorizadas.end()).size(),
              static_cast<size_t>(autorizadas.size()))
        << "a key was authorised twice";
    std::set<std::pair<int, int>> numeros;
    for (const NFeEsperada &e : esperadas) {
      SCOPED_TRACE(QStringLiteral("venda %1 empresa %2").arg(e.venda).arg(e.empresa).toStdString());
      const auto chaves =
          crmRows("SELECT ChaveAcesso, Protocolo FROM VendasChaveProtNFe WHERE NumeroVenda = ? "
                  "AND CodEmpresa = ?",
                  {e.venda, e.empresa});
      ASSERT_EQ(chaves.size(), 1);
      const QString chave = chaves[0][0].toString();
      EXPECT_TRUE(autorizadas.contains(chave)) << chave.toStdString();
      EXPECT_FALSE(chaves[0][1].toString().isEmpty());
      const int numero = chave.mid(25, 9).toInt();
      EXPECT_TRUE(numeros.insert({e.empresa, numero}).second) << "number used twice: " << numero;
      EXPECT_GE(numeroNF(e.empresa), numero);
      EXPECT_EQ(crmCount("SELECT COUNT(*) FROM VendasXMLNFe WHERE CodEmpresa = ? AND NumeroNFe = ?",
                         {e.empresa, numero}),
                1);
      EXPECT_EQ(crmCount("SELECT COUNT(*) FROM CtrlBoleto WHERE NumeroVenda = ? AND CodEmpresa = ?",
                         {e.venda, e.empresa}),
                e.boletos);
      EXPECT_EQ(crmCount("SELECT COUNT(*) FROM NFNaoEmitidas WHERE NumeroVenda = ? AND "
                         "CodEmpresa = ?",
                         {e.venda, e.empresa}),
                0);
      const auto koltVenda =
          koltRows("SELECT NumeroVenda FROM VendasChaveProtNFe WHERE ChaveAcesso = ?", {chave});
      ASSERT_EQ(koltVenda.size(), 1);
      const int numeroKolt = koltVenda[0][0].toInt();
      EXPECT_EQ(koltCount("SELECT COUNT(*) FROM Vendas WHERE NumeroVenda = ? AND CodEmpresa = ? "
                          "AND NumeroNFe = ?",
                          {numeroKolt, e.empresa, numero}),
                1);
      EXPECT_EQ(koltCount("SELECT COUNT(*) FROM VendasFatura WHERE NumeroVenda = ?", {numeroKolt}),
                e.boletos);
    }
    EXPECT_EQ(crmCount("SELECT COUNT(*) FROM VendasChaveProtNFe"),
              static_cast<int>(esperadas.size()));
    EXPECT_EQ(koltCount("SELECT COUNT(*) FROM Vendas"), static_cast<int>(esperadas.size()));
    EXPECT_EQ(statusOf("Status <> 0 OR Situacao <> 'PD'"), QStringList{});
    EXPECT_EQ(pendentes(), QStringList{});
  }

  QTemporaryDir runtime;
  QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
  std::optional<tarvio::testing::SefazSimProcess> sim;

private:
  // A demo script, statement by statement, through the test's own connection.
  static void load(data::TConnection &c, const QString &script) {
    QFile f(QStringLiteral(TARVIO_FIXTURES_DIR "/../../scripts/demo/") + script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script.toStdString();
    for (const QString &s :
         tarvio::testing::FixtureDatabases::statements(QString::fromUtf8(f.readAll())))
      if (s.trimmed().compare("COMMIT", Qt::CaseInsensitive) != 0)
        c.execute(s);
  }

  static inline std::unique_ptr<QTemporaryDir> store_;
  static inline std::unique_ptr<tarvio::testing::TestCertificates> certificates_;
  static inline QMap<int, QString> serials_;
};

} // namespace tarvio::app::testing
