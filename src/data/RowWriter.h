#pragma once

#include "data/ColumnDef.h"
#include "data/TConnection.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace tarvio::data {

// Writes the rows a dataset posts back to the one table its columns come from. An update or
// delete names the row by its identity (RowIdentity.h) with the values as read, and is rolled
// back unless it touched exactly that row, so a key that matches several rows changes none.
class RowWriter {
public:
  RowWriter(TConnection &connection, const std::vector<ColumnDef> &columns);

  // Inserts the assigned columns; a primary key the database assigned is copied into the row.
  void insert(QVariantList &row, const std::vector<bool> &assigned);
  // Writes the columns whose values changed; nothing when none did.
  void update(const QVariantList &before, const QVariantList &after);
  void remove(const QVariantList &row);

private:
  bool writable(int column) const;
  int indexOf(const QString &column) const;
  QString whereRow(const QVariantList &row, QVariantList &parameters);

  TConnection &connection_;
  const std::vector<ColumnDef> &columns_;
  QString relation_;
};

} // namespace tarvio::data
