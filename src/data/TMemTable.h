#pragma once

#include "data/TDataSet.h"

namespace tarvio::data {

// Rows kept in memory only, with fixed columns. Closing drops the rows; adding a row to a closed
// table opens it first. Values are stored as given: no required values, no size limits.
class TMemTable : public TDataSet {
public:
  TMemTable(QString name, std::vector<ColumnDef> columns);

  void EmptyDataSet();

protected:
  void loadRows(std::vector<ColumnDef> &columns, std::vector<QVariantList> &rows) override;
  void storeInsert(QVariantList &, const std::vector<bool> &) override {}
  void storeEdit(const QVariantList &, const QVariantList &) override {}
  void storeDelete(const QVariantList &) override {}
  bool opensOnInsert() const override { return true; }

private:
  std::vector<ColumnDef> definitions_;
};

} // namespace tarvio::data
