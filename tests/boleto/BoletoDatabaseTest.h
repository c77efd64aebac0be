/*
 * Gives the boleto tests a fixture with two databases, the data modules on them, and a company
 * profile, customer and sale that fit together. A test first inserts a ConfigBoletos row with
 * inserirConfig, then opens it with abrirConfig, and passes ambiente to the code it tests. The
 * remaining helpers read back what that code left in the tables and in the company's folder. Error
 * messages given to the callback of ambiente collect in erros, so a test can check that the list
 * is empty.
 */
#pragma once

#include "FixtureDatabases.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "boleto/AmbienteBoleto.h"
#include "boleto/Consulta.h"
#include "common/Comum.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/DataRoot.h"
#include "platform/Notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarvio::boleto::teste {

// One Qt application per test program (file and path services), never destroyed.
inline QCoreApplication &qtApp() {
  // QCoreApplication keeps a reference to argc and uses argv as long as it lives, so both are
  // static like the application itself.
  static int argc = 1;
  static char name[] = "boleto_tests";
  static char *argv[] = {name, nullptr};
  static QCoreApplication *app = new QCoreApplication(argc, argv);
  return *app;
}

// The company profile text as Comum builds it: CNPJ, UF, city, street, number, district, CEP,
// telephone.
inline QString perfilEmpresa() {
  // The fields are found by position, so the unused ones stay empty and still produce their
  // separators; dropping one would shift all that follow.
  QStringList campos(20);
  campos[3] = QStringLiteral("11.222.333/0001-81");
  campos[7] = QStringLiteral("SP");
  campos[9] = QStringLiteral("SAO PAULO");
  campos[11] = QStringLiteral("RUA DO COMERCIO");
  campos[12] = QStringLiteral("10");
  campos[14] = QStringLiteral("CENTRO");
  campos[15] = QStringLiteral("01001000");
  campos[18] = QStringLiteral("11");
  campos[19] = QStringLiteral("33334444");
  return campos.join(QLatin1Char('|'));
}

using Colunas = std::vector<std::pair<const char *, QVariant>>;

// Both fixture databases with the data modules, the engine components and unit Comum on them;
// one CRM customer (77) and the CRM sale 500 of that customer.
class BoletoDatabaseTest : public ::testing::Test {
protected:
  // The connection files are written before either module is created, and the SQL below runs only
  // after DataModuleCreate.
  BoletoDatabaseTest() : kolt(notice) {
    qtApp();
    bases.writeConnectionFiles();
    crm.DataModuleCreate();
    kolt.DataModuleCreate();
    comum.DadosEmpresa = perfilEmpresa();
    // Tests that use this company insert their ConfigBoletos row for the same code, 1.
    comum.CodEmpresaAtual = 1;
    comum.NumeroNFAtual = 987;
    crm.ZConnection1.execute(QStringLiteral(
        "INSERT INTO CadClientes (CodCliente, Nome, CPF_CNPJ, Endereco_NF, Numero_NF, Bairro_NF, "
        "Cidade_NF, UF_NF, Cep_NF) VALUES (77, 'JOSE DA SILVA', '111.444.777-35', 'RUA A', '1', "
        "'CENTRO', 'SAO PAULO', 'SP', '01310-100')"));
    crm.ZConnection1.execute(
        QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli) "
                       "VALUES (500, 'PNF', -1, 77)"));
  }

  // The company's ConfigBoletos row: Itaú, CNAB 400, counter at 10 of 1000, remittance 5, with
  // the columns given replacing these.
  void inserirConfig(int empresa, const Colunas &alteracoes = {}) {
    // The defaults form a complete row, so a test names only the columns that matter to it.
    Colunas colunas = {{"CODEMPRESA", empresa},
                       {"NUMBANCO", QStringLiteral("341")},
                       {"AGENCIA", QStringLiteral("1234")},
                       {"CONTACORRENTE", QStringLiteral("98765")},
                       {"DIGITOCC", QStringLiteral("4")},
                       {"ACEITE", QStringLiteral("SIM")},
                       {"CARTEIRA", QStringLiteral("109")},
                       {"CEDENTE", QStringLiteral("COMERCIO TARVIO LTDA")},
                       {"CPF_CNPJ", QStringLiteral("11.222.333/0001-81")},
                       {"ASSOCIARNNNF", QStringLiteral("N")},
                       {"NOSSONUMEROFIM", QStringLiteral("1000")},
                       {"NOSSONUMEROPROXIMO", QStringLiteral("10")},
                       {"LAYOUT", QStringLiteral("400")},
                       {"NUMREMESSA", 5},
                       {"SOLUCAO", QStringLiteral("TARVIO")},
                       {"REMESSAAPOSIMPRESSAO", QStringLiteral("N")}};
    // A known column has its value replaced and an unknown one is appended, so no column appears
    // twice in the INSERT. If alteracoes repeats a name, the last value wins. Names compare by
    // their text with qstrcmp, since equal literals may have different addresses, and the case of
    // the letters counts.
    for (const auto &[nome, valor] : alteracoes) {
      auto it = std::find_if(colunas.begin(), colunas.end(),
                             [&](const auto &c) { return qstrcmp(c.first, nome) == 0; });
      if (it == colunas.end())
        colunas.emplace_back(nome, valor);
      else
        it->second = valor;
    }
    // The names, placeholders and values grow in step, which keeps each "?" at the position of its
    // column.
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto &[nome, valor] : colunas) {
      nomes << QString::fromLatin1(nome);
      marcas << QStringLiteral("?");
      valores << valor;
    }
    // Only column names become part of the SQL text; the values are bound.
    kolt.ZConnection1.execute(QStringLiteral("INSERT INTO ConfigBoletos (%1) VALUES (%2)")
                                  .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                              valores);
  }

  // Needs the row from inserirConfig to be there already, as the query selects by company.
  void abrirConfig(int empresa) {
    abrirConsulta(kolt.QyConfigBoletos,
                  {"SELECT *", "FROM ConfigBoletos", "WHERE", "CodEmpresa = :Par0"}, {empresa});
  }

  // Takes the first column of the first row; a query without rows gives an invalid QVariant, which
  // reads as an empty string or 0.
  QVariant koltScalar(const QString &sql) {
    const auto r = kolt.ZConnection1.execute(sql);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
  }
  QVariant crmScalar(const QString &sql) {
    const auto r = crm.ZConnection1.execute(sql);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
  }
  // NOSSONUMEROPROXIMO/NUMREMESSA of a company.
  QString contadores(int empresa) {
    // With the default row this gives "10/5", so one comparison covers both counters.
    return koltScalar(QStringLiteral("SELECT NOSSONUMEROPROXIMO || '/' || NUMREMESSA FROM "
                                     "ConfigBoletos WHERE CODEMPRESA = %1")
                          .arg(empresa))
        .toString();
  }
  // One column of every CtrlBoleto row, ordered by instalment, joined by ",".
  QString ctrlBoleto(const char *coluna) {
    // The cast lets numbers and dates be listed like text. The column name is placed in the SQL as
    // it stands, so it must be a literal of the test.
    return crmScalar(QStringLiteral("SELECT LIST(c, ',') FROM (SELECT CAST(%1 AS VARCHAR(30)) c "
                                    "FROM CtrlBoleto ORDER BY NumeroFat)")
                         .arg(QString::fromLatin1(coluna)))
        .toString();
  }
  // A stored file of an instalment (VendasArqTXTBoleto or VendasArqPDFBoleto); empty if none.
  QByteArray arquivoGravado(const char *tabela, const QString &numeroFat) {
    // The table name cannot be a bound parameter and goes into the text, while the instalment
    // number is bound. A row with an empty file looks the same as no row.
    const auto r =
        crm.ZConnection1.execute(QStringLiteral("SELECT Arquivo FROM %1 WHERE NumeroFat = ?")
                                     .arg(QString::fromLatin1(tabela)),
                                 {numeroFat});
    return r.rows.empty() ? QByteArray() : r.rows.front().front().toByteArray();
  }
  // Records end in CR LF; skipping empty parts keeps the last line end from adding an empty
  // record.
  QStringList linhasRemessa(const QString &numeroFat) {
    return QString::fromLatin1(arquivoGravado("VendasArqTXTBoleto", numeroFat))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // The Windows path goes through mapPath to become a folder of the running system, and a missing
  // folder gives an empty list.
  QStringList arquivosNaPasta(int empresa) {
    return QDir(platform::mapPath(QStringLiteral("C:\\Kolt80\\Dados\\%1_Boleto\\").arg(empresa)))
        .entryList(QDir::Files);
  }

  // Members are built in this order and destroyed in reverse: notice must precede kolt, which
  // receives it, and root outlives the databases.
  testing::TempRoot root;
  testing::FixtureDatabases bases;
  tarvio::testing::RecordingNotice notice;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt;
  data::TMD_Comum componentes;
  comum::Comum comum;
  QStringList erros;
  // Stays last because it is built from the members above, and its callback writes to erros
  // through this.
  AmbienteBoleto ambiente{crm, kolt, componentes, comum, [this](const QString &m) { erros << m; }};
};

} // namespace tarvio::boleto::teste
