#pragma once

#include "FixtureDatabases.h"
#include "TempDir.h"
#include "data/RowKeys.h"
#include "data/TConnection.h"

#include <gtest/gtest.h>

namespace tarvio::testing {

// Points a connection at a fixture database the way the data modules configure theirs.
inline void useCrm(data::TConnection &c) {
  c.Database = FixtureDatabases::CrmDatabase;
  c.User = QStringLiteral("SYSDBA");
  c.ClientCodepage = QStringLiteral("LATIN1");
  c.KeyColumns = &data::crmRowKeys();
}

inline void useKolt(data::TConnection &c) {
  c.Database = FixtureDatabases::KoltDatabase;
  c.User = QStringLiteral("SysDBA");
  c.KeyColumns = &data::koltRowKeys();
}

// A fresh root with both fixture databases and a CRM and a KOLT connection on them.
class DatabaseTest : public ::testing::Test {
protected:
  DatabaseTest() {
    useCrm(crm);
    useKolt(kolt);
  }

  // The first column of the first row of a query.
  static QVariant scalar(data::TConnection &c, const QString &sql,
                         const QVariantList &parameters = {}) {
    const data::ResultSet r = c.execute(sql, parameters);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
  }

  TempRoot root;
  FixtureDatabases databases;
  data::TConnection crm{QStringLiteral("crm")};
  data::TConnection kolt{QStringLiteral("kolt")};
};

} // namespace tarvio::testing
