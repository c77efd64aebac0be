#pragma once

#include "data/ColumnDef.h"

#include <QStringList>
#include <vector>

namespace tarvio::data {

// The columns of the in-memory item tables (FDMemTable3, FDMemTable4, FDMemVendasItens), in
// their order: the 19 item columns, then the per-item tax values of extraItemColumnNames(). The
// sizes of the text columns are the tables' declared ones.
const std::vector<ColumnDef> &itemColumns();

// The per-item tax values that come from the same-named columns of the CRM VendasItens row. A CRM
// may lack some of them: the copy leaves those empty, and only the items whose taxes read one
// need it.
const QStringList &extraItemColumnNames();

} // namespace tarvio::data
