#pragma once

#include <QString>

namespace tarvio::data {

// How a column's values are held and converted. Exact numbers (NUMERIC/DECIMAL) are kept as
// their decimal text with "." so money never passes through a binary float.
enum class FieldKind {
  String,
  Integer,
  LargeInt,
  Float,
  Exact,
  Boolean,
  Date,
  Time,
  DateTime,
  TextBlob,
  BinaryBlob
};

struct ColumnDef {
  QString name; // as the dataset shows it (the alias of a select list item)
  FieldKind kind = FieldKind::String;
  int size = 0;     // characters of a text column; informative only
  int scale = 0;    // decimal places of an exact number
  QString relation; // table the value is read from, as stored; empty for an expression
  QString column;   // the column's name in that table, as stored
};

} // namespace tarvio::data
