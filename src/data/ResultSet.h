#pragma once

#include "data/ColumnDef.h"

#include <QVariantList>

#include <vector>

namespace tarvio::data {

// Everything one statement returned: its columns, all of its rows, and the rows it changed.
struct ResultSet {
  std::vector<ColumnDef> columns;
  std::vector<QVariantList> rows;
  qint64 rowsAffected = 0;
};

} // namespace tarvio::data
