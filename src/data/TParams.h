#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace tarvio::data {

// One named parameter of a statement (":Par0"); an unset parameter is null.
class TParam {
public:
  explicit TParam(QString name) : name_(std::move(name)) {}

  const QString &Name() const { return name_; }
  const QVariant &Value() const { return value_; }
  bool IsNull() const { return value_.isNull(); }

  void setAsString(const QString &value) { value_ = value; }
  void setAsInteger(int value) { value_ = value; }
  void setAsLargeInt(qint64 value) { value_ = QVariant::fromValue<qlonglong>(value); }
  void setAsFloat(double value) { value_ = value; }
  // Sent as exact decimal text, so a NUMERIC column compares every digit.
  void setAsCurrency(base::Currency value) { value_ = value.toPlainText(); }
  void setAsDate(base::TDateTime value) { value_ = base::toQDate(value); }
  void setAsDateTime(base::TDateTime value) { value_ = base::toQDateTime(value); }
  void setAsBoolean(bool value) { value_ = value; }
  void setAsBytes(const QByteArray &value) { value_ = value; }
  void setValue(const QVariant &value) { value_ = value; }
  void Clear() { value_ = QVariant(); }

private:
  QString name_;
  QVariant value_;
};

// The parameters of a statement in order of first appearance. A name used twice is one
// parameter whose value goes to both places.
class TParams {
public:
  explicit TParams(QString owner) : owner_(std::move(owner)) {}

  int Count() const { return static_cast<int>(params_.size()); }
  TParam &operator[](int index) { return params_.at(index); }
  const TParam &operator[](int index) const { return params_.at(index); }
  // Throws EDatabaseError("<owner>: Parameter 'X' not found").
  TParam &ParamByName(const QString &name);
  TParam *FindParam(const QString &name);

  // Reads the ":Name" markers of a statement's text, keeping the values of the names that stay,
  // and returns the text with "?" in their place. Markers inside quotes and comments are text.
  QString parse(const QString &sql);
  // One value per "?" of the text parse returned.
  QVariantList markerValues() const;

private:
  QString owner_;
  std::vector<TParam> params_;
  std::vector<int> markers_; // parameter index of each "?"
};

} // namespace tarvio::data
