#pragma once

#include "data/TConnection.h"
#include "data/TDataSet.h"

namespace tarvio::data {

// A dataset read from a connection by one select; posted rows are written back at once (each
// in a transaction of its own) to the table the columns come from.
class SqlDataSet : public TDataSet {
public:
  SqlDataSet(TConnection &connection, QString name)
      : TDataSet(std::move(name)), connection_(connection) {}

  TConnection &Connection() { return connection_; }

protected:
  // The select to run and its values, one per "?".
  virtual QString selectText() = 0;
  virtual QVariantList selectParameters() { return {}; }
  // Keeps only these columns, in this order, when not empty; a missing one is a field-not-found
  // error when the dataset opens.
  virtual QStringList fixedColumns() const { return {}; }

  void loadRows(std::vector<ColumnDef> &columns, std::vector<QVariantList> &rows) override;
  void storeInsert(QVariantList &row, const std::vector<bool> &assigned) override;
  void storeEdit(const QVariantList &before, const QVariantList &after) override;
  void storeDelete(const QVariantList &row) override;

private:
  TConnection &connection_;
};

} // namespace tarvio::data
