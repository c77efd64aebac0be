#pragma once

#include "base/Currency.h"
#include "base/DateTime.h"
#include "data/ColumnDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace tarvio::data {

// Conversions between a column's values and the types the program asks for, with the process
// formats (decimal comma, day/month/year) wherever text is involved, as the original dataset
// fields convert. A null reads as empty text, 0 or false; empty text stored into a number or date
// column makes it null. A text that is no number or date throws the format's conversion error.

QString cellToString(const QVariant &cell, FieldKind kind);
qint64 cellToLargeInt(const QVariant &cell, FieldKind kind);
double cellToFloat(const QVariant &cell, FieldKind kind);
base::Currency cellToCurrency(const QVariant &cell, FieldKind kind);
base::TDateTime cellToDateTime(const QVariant &cell, FieldKind kind);
bool cellToBoolean(const QVariant &cell, FieldKind kind);
QByteArray cellToBytes(const QVariant &cell, FieldKind kind);

QVariant stringToCell(const QString &value, FieldKind kind);
QVariant integerToCell(qint64 value, FieldKind kind);
QVariant floatToCell(double value, FieldKind kind);
QVariant currencyToCell(base::Currency value, FieldKind kind);
QVariant dateTimeToCell(base::TDateTime value, FieldKind kind);
QVariant booleanToCell(bool value, FieldKind kind);
QVariant bytesToCell(const QByteArray &value, FieldKind kind);
// Dispatches on the variant's own type; text goes through stringToCell.
QVariant variantToCell(const QVariant &value, FieldKind kind);

// Same value for the column's kind; text optionally without regard to case.
bool cellsEqual(const QVariant &a, const QVariant &b, FieldKind kind, bool caseInsensitive);

} // namespace tarvio::data
