#pragma once

#include "data/SqlDataSet.h"
#include "data/TParams.h"
#include "data/TStrings.h"

namespace tarvio::data {

// A query whose text is built line by line and parameterised ":Par0", ":Par1", … Changing the
// text closes the query and re-reads its parameters (values of names that stay are kept).
class TQuery : public SqlDataSet {
public:
  TQuery(TConnection &connection, QString name, const QString &designText = QString());

  TStrings SQL;
  TParams Params;
  TParam &ParamByName(const QString &name) { return Params.ParamByName(name); }

  // Runs the text as a statement that returns no rows (update, delete, insert).
  void ExecSQL();
  // Rows changed by the last ExecSQL.
  int RowsAffected() const { return rowsAffected_; }

  // A fixed column list (the design-time fields): the query shows exactly these columns, and
  // opening fails with the field-not-found error when the table lacks one.
  QStringList FieldList;

protected:
  QString selectText() override { return text_; }
  QVariantList selectParameters() override { return Params.markerValues(); }
  QStringList fixedColumns() const override { return FieldList; }

private:
  QString text_;
  int rowsAffected_ = 0;
};

} // namespace tarvio::data
