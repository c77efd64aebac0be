#pragma once

#include "data/SqlDataSet.h"

namespace tarvio::data {

// A whole table, read in full each time it opens and searched in memory (Locate), optionally
// sorted by IndexFieldNames ("A;B", ascending).
class TTable : public SqlDataSet {
public:
  TTable(TConnection &connection, QString name, QString tableName,
         QString indexFieldNames = QString());

  QString TableName;
  QString IndexFieldNames;

protected:
  QString selectText() override;
};

} // namespace tarvio::data
