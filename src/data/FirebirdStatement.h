#pragma once

#include "base/CFree.h"
#include "data/CharacterSet.h"
#include "data/ColumnDef.h"
#include "data/FirebirdHandles.h"

#include <QByteArray>
#include <QVariantList>

#include <cstdlib>
#include <vector>

namespace tarvio::data::firebird {

// One prepared statement with "?" markers, freed with the object.
class Statement {
public:
  Statement(Transaction &transaction, const CharacterSet &charset, const QByteArray &sql);
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  const std::vector<ColumnDef> &columns() const { return columns_; }
  int parameterCount() const { return in_->sqld; }

  // Runs the statement with one value per marker, in order.
  void execute(const QVariantList &parameters);
  // The next row of a select, or the one row of a RETURNING clause; false after the last.
  bool fetch(QVariantList &row);
  // Rows inserted, updated or deleted by the last execution.
  qint64 rowsAffected();

private:
  using Descriptor = base::CPtr<XSQLDA, std::free>;
  static Descriptor allocate(int count);
  void describeOutput();
  void describeInput();
  int statementType();
  QVariantList readRow();

  Transaction &transaction_;
  const CharacterSet &charset_;
  StatementHandle handle_;
  int type_ = 0;
  Descriptor out_;
  Descriptor in_;
  std::vector<ColumnDef> columns_;
  std::vector<QByteArray> outBuffers_;
  std::vector<short> outIndicators_;
  std::vector<QByteArray> inBuffers_;
  std::vector<short> inIndicators_;
  bool singletonPending_ = false;
};

} // namespace tarvio::data::firebird
