#pragma once

#include "data/TConnection.h"

#include <QString>
#include <QStringList>

namespace tarvio::data {

// How a row read from a table is found again to update or delete it: by the table's primary key
// when it has one, else by the key columns the data module lists for the table (RowKeys.h).
struct RowIdentity {
  enum class Rule { PrimaryKey, KeyColumns, None };
  Rule rule = Rule::None;
  QStringList columns;
};

RowIdentity rowIdentity(TConnection &connection, const QString &relation);

} // namespace tarvio::data
