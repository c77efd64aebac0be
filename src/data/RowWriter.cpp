/*
 * Turns edited dataset rows into single-row INSERT, UPDATE and DELETE statements. The constructor
 * fixes the target table from the column metadata, and each statement is then built from the
 * columns that belong to it. Update and remove share whereRow, which asks rowIdentity for the key
 * and adds its values to the same parameter list. The connection and the column list are held by
 * reference, so both must outlive the writer.
 */
#include "data/RowWriter.h"

#include "data/DatabaseError.h"
#include "data/RowIdentity.h"

#include <QStringList>

namespace tarvio::data {

namespace {

// Names come from the database's own metadata, so quoting them keeps them exact.
QString quoted(const QString &name) {
  // A quote inside the name is doubled: A"B becomes "A""B".
  QString n = name;
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// The one table every column read from a table belongs to; empty when there is none or several.
QString relationOf(const std::vector<ColumnDef> &columns) {
  QString relation;
  for (const ColumnDef &c : columns) {
    // Computed columns have no table and do not count, so a select of one table plus an expression
    // stays writable, while a join of two tables yields an empty name and the constructor throws.
    if (c.relation.isEmpty())
      continue;
    if (!relation.isEmpty() && relation != c.relation)
      return QString();
    relation = c.relation;
  }
  return relation;
}

// Two nulls are equal whatever their types, and a null never equals a value, so clearing a field
// or filling an empty one counts as a change.
bool sameCell(const QVariant &a, const QVariant &b) {
  return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

} // namespace

RowWriter::RowWriter(TConnection &connection, const std::vector<ColumnDef> &columns)
    : connection_(connection), columns_(columns), relation_(relationOf(columns)) {
  if (relation_.isEmpty())
    throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

bool RowWriter::writable(int column) const {
  const ColumnDef &c = columns_[column];
  return c.relation == relation_ && !c.column.isEmpty();
}

// Case is ignored because key lists may be spelled NumeroVenda where the database stores
// NUMEROVENDA; callers then quote the stored spelling found at the index.
int RowWriter::indexOf(const QString &column) const {
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
    if (writable(i) && columns_[i].column.compare(column, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString RowWriter::whereRow(const QVariantList &row, QVariantList &parameters) {
  const RowIdentity identity = rowIdentity(connection_, relation_);
  if (identity.rule == RowIdentity::Rule::None)
    throw EDatabaseError(
        QStringLiteral("Table %1 has no primary key and no key columns; its rows cannot be changed")
            .arg(relation_));
  QStringList terms;
  for (const QString &key : identity.columns) {
    const int i = indexOf(key);
    if (i < 0)
      throw EDatabaseError(
          QStringLiteral("Key column %1 of %2 is not in the dataset").arg(key, relation_));
    // In SQL "= NULL" is never true, so a null key part needs IS NULL; it takes no marker and
    // therefore adds no parameter.
    if (row[i].isNull()) {
      terms << quoted(columns_[i].column) + QStringLiteral(" IS NULL");
      continue;
    }
    terms << quoted(columns_[i].column) + QStringLiteral(" = ?");
    parameters.append(row[i]);
  }
  return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

void RowWriter::insert(QVariantList &row, const std::vector<bool> &assigned) {
  QStringList names;
  QStringList markers;
  QVariantList parameters;
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    // A column left unassigned is omitted rather than sent as null, which lets the database apply
    // its default; a null that was assigned is sent.
    if (!assigned[i] || !writable(i))
      continue;
    names << quoted(columns_[i].column);
    markers << QStringLiteral("?");
    parameters.append(row[i]);
  }
  QString sql = QStringLiteral("INSERT INTO ") + quoted(relation_);
  sql += names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                         : QStringLiteral(" (%1) VALUES (%2)")
                               .arg(names.join(QLatin1Char(',')), markers.join(QLatin1Char(',')));
  // Keys the database fills in (a generator behind a trigger) are read back, so the new row can
  // be edited at once.
  std::vector<int> returned;
  for (const QString &key : connection_.primaryKey(relation_)) {
    const int i = indexOf(key);
    if (i >= 0 && !assigned[i])
      returned.push_back(i);
  }
  QStringList returning;
  for (const int i : returned)
    returning << quoted(columns_[i].column);
  if (!returning.isEmpty())
    sql += QStringLiteral(" RETURNING ") + returning.join(QLatin1Char(','));
  const ResultSet result = connection_.execute(sql, parameters, RowCheck::ExactlyOne);
  // The returned values stand in the order of the RETURNING list, so value k belongs to the
  // dataset column returned[k].
  for (std::size_t k = 0; k < returned.size() && !result.rows.empty(); ++k)
    row[returned[k]] = result.rows.front().at(static_cast<qsizetype>(k));
}

void RowWriter::update(const QVariantList &before, const QVariantList &after) {
  QStringList assignments;
  QVariantList parameters;
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    if (!writable(i) || sameCell(before[i], after[i]))
      continue;
    assignments << quoted(columns_[i].column) + QStringLiteral(" = ?");
    parameters.append(after[i]);
  }
  if (assignments.isEmpty())
    return;
  // Markers are positional, so the key values must be appended after the SET values. Changing
  // Situacao from "PNF" to "PD" in sale 7 gives SET "Situacao" = ? WHERE "NumeroVenda" = ? with
  // ("PD", 7). The key comes from the old row, so an edit of the key column itself still finds the
  // stored row.
  const QString where = whereRow(before, parameters);
  connection_.execute(QStringLiteral("UPDATE ") + quoted(relation_) + QStringLiteral(" SET ") +
                          assignments.join(QStringLiteral(", ")) + where,
                      parameters, RowCheck::ExactlyOne);
}

void RowWriter::remove(const QVariantList &row) {
  QVariantList parameters;
  const QString where = whereRow(row, parameters);
  connection_.execute(QStringLiteral("DELETE FROM ") + quoted(relation_) + where, parameters,
                      RowCheck::ExactlyOne);
}

} // namespace tarvio::data
