/*
 * Starts the real utility as a child process and judges it by exit code, both output streams and
 * the rows it leaves behind. The fixture seeds a company, a boleto configuration, a client and a
 * sale; each test writes its input files under the temporary root and hands them over through
 * copiarKolt. Snapshots from retrato taken before and after a run show whether the databases
 * changed.
 */
#include "FixtureDatabases.h"
#include "TempDir.h"
#include "data/TConnection.h"
#include "nfe_engine/ws/ProcNFeTexto.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

// "tarvio-util copiar-kolt" as support staff run it after a failed copy: against the two fixture
// databases, found through the connection files of the data root.
namespace {

using tarvio::testing::FixtureDatabases;

// The access key carries the issuer's CNPJ 11222333000181 and the document number as 000000321. It
// must agree with the fixture XML and with the seeded CRM row.
const QString kChave = QStringLiteral("35260311222333000181550010000003211123456788");

QString lerArquivo(const QString &caminho) {
  QFile f(caminho);
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

// The fixture sale (NF-e 321 with three instalments) with the answer that authorised it.
QString nfeProc() {
  // The refusal test edits this text by exact search, so cStat and xMotivo must stay adjacent and
  // worded as they are here.
  const QString protocolo =
      QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009"
                     "</verAplic><chNFe>%1</chNFe><dhRecbto>2026-03-10T14:31:00-03:00</dhRecbto>"
                     "<nProt>135260000000321</nProt><digVal>vFL68WETQ+3MSuqZ4LC7gT7mxzQ=</digVal>"
                     "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                     "</protNFe>")
          .arg(kChave);
  return tarvio::nfe_engine::GerarNFeProc(
      lerArquivo(QStringLiteral(TARVIO_FIXTURES_DIR "/nfe/venda-regime-normal.xml")), protocolo,
      QStringLiteral("4.00"));
}

// Exit code, standard output and standard error, in the order copiarKolt fills them. The initial
// -1 matches neither expected code, 0 for success or 1 for refusal.
struct Execucao {
  int saida = -1;
  QString impresso, erro;
};

class CopiarKoltCommandTest : public ::testing::Test {
protected:
  CopiarKoltCommandTest() {
    // The child process has only these files to find the databases by; the two connections of the
    // test itself are set up by hand below.
    bases.writeConnectionFiles();
    crm.Database = FixtureDatabases::CrmDatabase;
    crm.User = QStringLiteral("SYSDBA");
    crm.ClientCodepage = QStringLiteral("LATIN1");
    kolt.Database = FixtureDatabases::KoltDatabase;
    kolt.User = QStringLiteral("SysDBA");
    kolt.execute(QStringLiteral(
        "INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, CNPJ, UF, Municipio, Endereco, Numero, "
        "Bairro, Cep) VALUES (1, 'COMERCIO TARVIO LTDA', '11.222.333/0001-81', 'SP', 'SAO PAULO', "
        "'RUA DO COMERCIO', '10', 'CENTRO', '01001-000')"));
    // NOSSONUMEROPROXIMO starts at 10, the base for the value of 13 expected after three
    // instalments.
    kolt.execute(QStringLiteral(
        "INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, AGENCIA, CONTACORRENTE, DIGITOCC, "
        "ACEITE, CARTEIRA, CEDENTE, CPF_CNPJ, ASSOCIARNNNF, NOSSONUMEROFIM, NOSSONUMEROPROXIMO, "
        "LAYOUT, NUMREMESSA, SOLUCAO, REMESSAAPOSIMPRESSAO) VALUES (1, '341', '1234', '98765', "
        "'4', 'SIM', '109', 'COMERCIO TARVIO LTDA', '11.222.333/0001-81', 'N', '1000', '10', "
        "'400', 5, 'TARVIO', 'N')"));
    crm.execute(QStringLiteral(
        "INSERT INTO CadClientes (CodCliente, Nome, CPF_CNPJ, Endereco_NF, Numero_NF, Bairro_NF, "
        "Cidade_NF, UF_NF, Cep_NF) VALUES (77, 'CLIENTE DE HOMOLOGACAO', '99.887.766/0001-05', "
        "'AVENIDA PAULISTA', '1000', 'BELA VISTA', 'SAO PAULO', 'SP', '01310-100')"));
    crm.execute(QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli) "
                               "VALUES (500, 'NFE', 0, 77)"));
    // This is the one seeded row that ties the access key to sale 500 and client 77; the command
    // line passes nothing but a file name.
    crm.execute(QStringLiteral("INSERT INTO VendasChaveProtNFe (NumeroVenda, CodEmpresa, "
                               "NumeroCli, ChaveAcesso, Protocolo) VALUES (500, 1, 77, ?, "
                               "'135260000000321')"),
                {kChave});
  }

  // The file is closed when the function returns, so the child process reads it complete. An
  // existing file of the same name is overwritten.
  QString escrever(const QString &nome, const QString &texto) {
    const QString caminho = root.path() + QLatin1Char('/') + nome;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(texto.toUtf8());
    return caminho;
  }

  // The utility opens the databases itself: this program lets go of them first.
  Execucao copiarKolt(const QString &arquivo) {
    // No reconnect is needed afterwards: execute opens the connection on demand, as it already
    // does in the constructor.
    crm.Disconnect();
    kolt.Disconnect();
    const QString util = QStringLiteral(TARVIO_UTIL_BINARY);
    EXPECT_TRUE(QFileInfo(util).isExecutable()) << util.toStdString();
    QProcess processo;
    // Starting from the system environment keeps what the binary needs to load; the two variables
    // set next point it at this test's own root.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TARVIO_ROOT"), root.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path());
    processo.setProcessEnvironment(ambiente);
    processo.start(util, {QStringLiteral("copiar-kolt"), arquivo});
    // The wait is limited to two minutes. EXPECT is used because ASSERT cannot return from a
    // function that yields a value.
    EXPECT_TRUE(processo.waitForFinished(120000));
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
  }

  // Every row of the tables the copy writes, as text.
  QStringList retrato() {
    // Each line reads "Table:cell|cell|...". The table prefix keeps equal rows of different tables
    // apart and lets a test count the rows of one table. A null cell and an empty one look the
    // same.
    QStringList linhas;
    const auto tabela = [&](tarvio::data::TConnection &c, const char *nome) {
      for (const auto &row :
           c.execute(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(nome))).rows) {
        QStringList celulas;
        for (const QVariant &v : row)
          celulas << v.toString();
        linhas << QString::fromLatin1(nome) + QLatin1Char(':') + celulas.join(QLatin1Char('|'));
      }
    };
    // ConfigBoletos belongs in the list because issuing boletos moves its counters, which a
    // repeated or refused run must leave alone.
    for (const char *t :
         {"CadClientes", "Vendas", "VendasXMLNFe", "VendasChaveProtNFe", "VendasFatura",
          "CtrlFaturamento", "ContaCorrente", "VendasItens", "ConfigBoletos"})
      tabela(kolt, t);
    for (const char *t : {"CtrlBoleto", "VendasArqTXTBoleto", "VendasArqPDFBoleto"})
      tabela(crm, t);
    return linhas;
  }

  // Gives the first column of the first row, or an invalid QVariant when there is no row. That
  // converts to an empty string, so a missing row fails the comparison instead of crashing.
  QVariant koltScalar(const QString &sql) {
    const auto r = kolt.execute(sql);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
  }

  // Declared first so that it is destroyed last, after both connections are gone.
  tarvio::testing::TempRoot root;
  FixtureDatabases bases;
  tarvio::data::TConnection crm{QStringLiteral("crm")};
  tarvio::data::TConnection kolt{QStringLiteral("kolt")};
};

TEST_F(CopiarKoltCommandTest, CopiesAnAuthorisedDocumentOnceAndASecondRunChangesNothing) {
  const QString arquivo = escrever(kChave + QStringLiteral("-nfe.xml"), nfeProc());
  const Execucao primeira = copiarKolt(arquivo);
  ASSERT_EQ(primeira.saida, 0) << primeira.erro.toStdString();
  EXPECT_EQ(primeira.impresso, QStringLiteral("NF-e 321: copiada\n"));
  EXPECT_TRUE(primeira.erro.isEmpty()) << primeira.erro.toStdString();

  EXPECT_EQ(koltScalar(QStringLiteral("SELECT ChaveAcesso || '/' || Protocolo FROM "
                                      "VendasChaveProtNFe"))
                .toString(),
            kChave + QStringLiteral("/135260000000321"));
  // The inner SELECT sorts before LIST joins, which fixes the order. Each instalment is the
  // document number plus a letter, so 321 with three instalments gives 321A to 321C.
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT LIST(NumeroFat, ',') FROM (SELECT NumeroFat FROM "
                                      "VendasFatura ORDER BY NumeroFat)"))
                .toString(),
            QStringLiteral("321A,321B,321C"));
  // One number is used per instalment: 10 + 3 = 13.
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT NOSSONUMEROPROXIMO FROM ConfigBoletos")).toString(),
            QStringLiteral("13"));
  const QStringList antes = retrato();
  // The pattern is anchored at the line start so that only the table prefix can match. One PDF is
  // expected per instalment.
  EXPECT_EQ(antes.filter(QRegularExpression(QStringLiteral("^VendasArqPDFBoleto:"))).size(), 3);

  // Repeating the copy is not an error: the exit code is still 0 and only the message tells the
  // two runs apart.
  const Execucao segunda = copiarKolt(arquivo);
  ASSERT_EQ(segunda.saida, 0) << segunda.erro.toStdString();
  EXPECT_EQ(segunda.impresso, QStringLiteral("NF-e 321: já copiada antes; nada mudou\n"));
  EXPECT_EQ(retrato(), antes);
}

TEST_F(CopiarKoltCommandTest, AFileThatIsNotAnAuthorisedNFeFailsWithItsReason) {
  // The bare document without its protocol, which is the input GerarNFeProc normally wraps.
  const QString semProtocolo =
      escrever(QStringLiteral("nfe.xml"),
               lerArquivo(QStringLiteral(TARVIO_FIXTURES_DIR "/nfe/venda-regime-normal.xml")));
  // Status 110 means use denied. If the searched text were absent, replace would do nothing and
  // the file would still be authorised.
  QString negada = nfeProc();
  negada.replace(QStringLiteral("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"),
                 QStringLiteral("<cStat>110</cStat><xMotivo>Uso Denegado"));
  QString outraChave = nfeProc();
  // Only the key inside the protocol changes, to number 322, so the protocol and the document
  // disagree.
  outraChave.replace(QStringLiteral("<chNFe>") + kChave,
                     QStringLiteral("<chNFe>35260311222333000181550010000003221123456780"));
  const QString texto = escrever(QStringLiteral("texto.xml"), QStringLiteral("isto não é XML"));
  // Well-formed XML with another root element, which must give the same message as text that is
  // not XML at all.
  const QString retorno =
      escrever(QStringLiteral("retorno.xml"), QStringLiteral("<retConsSitNFe/>"));
  struct Caso {
    QString arquivo;
    QString mensagem;
  } casos[] = {
      {semProtocolo, "O arquivo não traz o protocolo de autorização (nfeProc): " + semProtocolo},
      {texto, texto + " não é uma NF-e autorizada (nfeProc): "},
      {retorno, retorno + " não é uma NF-e autorizada (nfeProc): "},
      {escrever(QStringLiteral("negada.xml"), negada),
       "O protocolo de " + root.path() +
           "/negada.xml não autoriza o uso da NF-e: 110 - Uso Denegado"},
      {escrever(QStringLiteral("trocada.xml"), outraChave),
       "O protocolo de " + root.path() +
           "/trocada.xml é da chave 3526031122233300018155001000000322"
           "1123456780, não da NF-e do arquivo"},
      {root.path() + QStringLiteral("/nada.xml"),
       "Arquivo não encontrado: " + root.path() + "/nada.xml"},
  };
  // Taken once for all six cases: the comparison after the loop fails if any of the refused runs
  // wrote a row.
  const QStringList antes = retrato();
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.arquivo.toStdString());
    const Execucao e = copiarKolt(c.arquivo);
    EXPECT_EQ(e.saida, 1);
    EXPECT_TRUE(e.impresso.isEmpty()) << e.impresso.toStdString();
    // Only the start is compared, since some messages go on with details after the colon.
    EXPECT_TRUE(e.erro.startsWith(c.mensagem)) << e.erro.toStdString();
    EXPECT_FALSE(e.erro.trimmed().isEmpty());
    EXPECT_TRUE(e.erro.endsWith(QLatin1Char('\n')));
  }
  EXPECT_EQ(retrato(), antes);
}

} // namespace
