#pragma once

#include "data/ColumnDef.h"

#include <vector>

namespace tarvio::data {

// The 19 columns of the in-memory item tables (FDMemTable3, FDMemTable4, FDMemVendasItens), in
// their order; the sizes of the text columns are the tables' declared ones.
const std::vector<ColumnDef> &itemColumns();

} // namespace tarvio::data
