/*
 * Settles which columns pick out one row of a table, asking the database first and turning to the
 * connection's key table, searched in upper case, only when no primary key exists.
 */
#include "data/RowIdentity.h"

namespace tarvio::data {

RowIdentity rowIdentity(TConnection &connection, const QString &relation) {
  const QStringList primaryKey = connection.primaryKey(relation);
  if (!primaryKey.isEmpty())
    return {RowIdentity::Rule::PrimaryKey, primaryKey};
  if (connection.KeyColumns != nullptr) {
    const auto it = connection.KeyColumns->constFind(relation.toUpper());
    if (it != connection.KeyColumns->constEnd())
      return {RowIdentity::Rule::KeyColumns, *it};
  }
  return {};
}

} // namespace tarvio::data
