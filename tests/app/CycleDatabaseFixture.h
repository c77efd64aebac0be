/*
 * Gives tests a temporary root with both fixture databases, the CRM and KOLT data modules opened
 * on them, and short helpers to write and read sales. The helpers go through the CRM connection
 * directly, so a test can prepare or check rows without using the code it is testing.
 */
#pragma once

#include "FixtureDatabases.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/Notice.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tarvio::app::testing {

// NumeroVenda of every row of a dataset, walked from its current row.
inline QStringList numbersOf(data::TDataSet &d) {
  // Leaves the dataset at its end, so a second call without repositioning returns an empty list.
  QStringList result;
  for (; !d.Eof(); d.Next())
    result << d.FieldByName("NumeroVenda").AsString();
  return result;
}

// A fresh root with both fixture databases and the two data modules opened on them.
class CycleDatabaseTest : public ::testing::Test {
protected:
  CycleDatabaseTest() {
    // The connection files have to be in place before the modules are created from them.
    databases.writeConnectionFiles();
    crm.DataModuleCreate();
    kolt.DataModuleCreate();
  }

  void exec(const QString &sql) { crm.ZConnection1.execute(sql); }

  void setServico(const QString &tarvio) {
    // Deleting first leaves exactly one row, whatever earlier calls wrote.
    exec("DELETE FROM Servicos");
    exec("INSERT INTO Servicos (Tarvio) VALUES ('" + tarvio + "')");
  }

  void addVenda(int numero, const QString &situacao, int status) {
    exec(QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli) "
                        "VALUES (%1, '%2', %3, 7)")
             .arg(numero)
             .arg(situacao)
             .arg(status));
  }

  QStringList statusOf(const QString &where) {
    // Rows come back as number:status, for example 40:-1, sorted by number so that lists compare
    // directly.
    QStringList result;
    for (const QVariantList &row : crm.ZConnection1
                                       .execute("SELECT NumeroVenda, Status FROM Vendas WHERE " +
                                                where + " ORDER BY NumeroVenda")
                                       .rows)
      result << row[0].toString() + ":" + row[1].toString();
    return result;
  }

  // Members are built in this order and destroyed in reverse: the root outlives the databases and
  // modules, and notice exists before kolt takes it.
  tarvio::testing::TempRoot root;
  tarvio::testing::FixtureDatabases databases;
  tarvio::testing::RecordingNotice notice;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt{notice};
};

} // namespace tarvio::app::testing
