/*
 * Supplies the same columns and no rows at each opening, leaving all row handling to the base
 * class.
 */
#include "data/TMemTable.h"

namespace tarvio::data {

TMemTable::TMemTable(QString name, std::vector<ColumnDef> columns)
    : TDataSet(std::move(name)), definitions_(std::move(columns)) {
  // loadRows reads definitions_, which the initialiser list has already set.
  Open();
}

void TMemTable::loadRows(std::vector<ColumnDef> &columns, std::vector<QVariantList> &rows) {
  columns = definitions_;
  rows.clear();
}

void TMemTable::EmptyDataSet() {
  if (Active())
    discardRows();
}

} // namespace tarvio::data
