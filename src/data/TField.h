#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "data/ColumnDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace tarvio::data {

class TDataSet;

// One column of a dataset, read from and written to its current row. Setters need the dataset
// in edit or insert state.
class TField {
public:
  TField(TDataSet &dataSet, int index) : dataSet_(dataSet), index_(index) {}

  const QString &FieldName() const;
  FieldKind DataType() const;
  int Size() const;
  int Index() const { return index_; }

  bool IsNull() const;
  QVariant Value() const;
  QString AsString() const;
  int AsInteger() const;
  qint64 AsLargeInt() const;
  double AsFloat() const;
  base::Currency AsCurrency() const;
  base::TDateTime AsDateTime() const;
  bool AsBoolean() const;
  QByteArray AsBytes() const;

  void setAsString(const QString &value);
  void setAsInteger(int value);
  void setAsLargeInt(qint64 value);
  void setAsFloat(double value);
  void setAsCurrency(base::Currency value);
  void setAsDateTime(base::TDateTime value);
  void setAsBoolean(bool value);
  void setAsBytes(const QByteArray &value);
  void setValue(const QVariant &value);
  void Clear();

private:
  const QVariant &cell() const;
  void assign(QVariant value);

  TDataSet &dataSet_;
  int index_;
};

} // namespace tarvio::data
