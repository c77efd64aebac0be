/*
 * Connects a dataset to its connection: opening runs the select and hands over columns and rows,
 * narrowed to a fixed list if the subclass names one. Posting goes the other way, through a
 * RowWriter built for that one call from the dataset's current columns.
 */
#include "data/SqlDataSet.h"

#include "data/RowWriter.h"

namespace tarvio::data {

namespace {

// Narrows a result to the named columns, in their order; -1 for a column the result lacks.
std::vector<int> columnSelection(const std::vector<ColumnDef> &columns, const QStringList &names) {
  std::vector<int> picked;
  for (const QString &name : names) {
    // The first column with a matching name wins. Names {B, A} against columns {A, B, C} give {1,
    // 0}.
    int found = -1;
    for (int i = 0; i < static_cast<int>(columns.size()) && found < 0; ++i)
      if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
        found = i;
    picked.push_back(found);
  }
  return picked;
}

} // namespace

void SqlDataSet::loadRows(std::vector<ColumnDef> &columns, std::vector<QVariantList> &rows) {
  ResultSet result = connection_.execute(selectText(), selectParameters());
  // A statement that is not a select yields no columns; a select that finds no rows still has them
  // and opens empty.
  if (result.columns.empty())
    fail(QStringLiteral("Can not open a Resultset"));
  const QStringList fixed = fixedColumns();
  if (fixed.isEmpty()) {
    columns = std::move(result.columns);
    rows = std::move(result.rows);
    return;
  }
  const std::vector<int> picked = columnSelection(result.columns, fixed);
  for (std::size_t k = 0; k < picked.size(); ++k) {
    if (picked[k] < 0)
      fail(QStringLiteral("Field '%1' not found").arg(fixed[static_cast<qsizetype>(k)]));
    columns.push_back(result.columns[picked[k]]);
  }
  for (const QVariantList &all : result.rows) {
    QVariantList row;
    // Cells are copied, not moved, since a name listed twice picks the same source cell twice.
    for (const int i : picked)
      row.append(all[i]);
    rows.push_back(std::move(row));
  }
}

void SqlDataSet::storeInsert(QVariantList &row, const std::vector<bool> &assigned) {
  RowWriter(connection_, columns()).insert(row, assigned);
}

void SqlDataSet::storeEdit(const QVariantList &before, const QVariantList &after) {
  RowWriter(connection_, columns()).update(before, after);
}

void SqlDataSet::storeDelete(const QVariantList &row) {
  RowWriter(connection_, columns()).remove(row);
}

} // namespace tarvio::data
