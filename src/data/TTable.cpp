/*
 * Builds the SELECT for a whole table from TableName and IndexFieldNames. Both are public and can
 * change after construction, so identifier checks them each time the text is built and throws on a
 * bad name.
 */
#include "data/TTable.h"

#include "data/DatabaseError.h"

#include <QRegularExpression>
#include <QStringList>

namespace tarvio::data {

namespace {

// Table and index names are plain identifiers; anything else would change the statement.
const QString &identifier(const TDataSet &owner, const QString &name) {
  // Names are joined into the statement itself, where a bound parameter cannot stand, hence this
  // check.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
  if (!plain.match(name).hasMatch())
    throw EDatabaseError(QStringLiteral("%1: Invalid name '%2'").arg(owner.Name(), name));
  return name;
}

} // namespace

TTable::TTable(TConnection &connection, QString name, QString tableName, QString indexFieldNames)
    : SqlDataSet(connection, std::move(name)), TableName(std::move(tableName)),
      IndexFieldNames(std::move(indexFieldNames)) {}

QString TTable::selectText() {
  QString sql = QStringLiteral("SELECT * FROM ") + identifier(*this, TableName);
  QStringList order;
  // "A; B" gives ORDER BY A,B: empty parts are skipped and spaces trimmed. The trimmed temporary
  // lives until << has copied it.
  for (const QString &field : IndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    order << identifier(*this, field.trimmed());
  if (!order.isEmpty())
    sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
  return sql;
}

} // namespace tarvio::data
