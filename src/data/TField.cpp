/*
 * Gives typed access to one column without holding any value itself. Getters fetch the cell
 * through TDataSet::currentCell, which picks the edit buffer or the stored row, and convert it by
 * the column's kind; setters convert the other way and hand the result to assignCell. The same
 * TField therefore follows the cursor as it moves.
 */
#include "data/TField.h"

#include "data/FieldConversion.h"
#include "data/TDataSet.h"

namespace tarvio::data {

const QString &TField::FieldName() const { return dataSet_.columns().at(index_).name; }
FieldKind TField::DataType() const { return dataSet_.columns().at(index_).kind; }
int TField::Size() const { return dataSet_.columns().at(index_).size; }

const QVariant &TField::cell() const { return dataSet_.currentCell(index_); }
void TField::assign(QVariant value) { dataSet_.assignCell(index_, std::move(value)); }

bool TField::IsNull() const { return cell().isNull(); }
// Returns a copy, which stays usable after the row changes; the reference from cell() need not.
QVariant TField::Value() const { return cell(); }
QString TField::AsString() const { return cellToString(cell(), DataType()); }
// Narrows a 64-bit result, so a value above 2147483647 does not survive; AsLargeInt keeps it.
int TField::AsInteger() const { return static_cast<int>(cellToLargeInt(cell(), DataType())); }
qint64 TField::AsLargeInt() const { return cellToLargeInt(cell(), DataType()); }
double TField::AsFloat() const { return cellToFloat(cell(), DataType()); }
base::Currency TField::AsCurrency() const { return cellToCurrency(cell(), DataType()); }
base::TDateTime TField::AsDateTime() const { return cellToDateTime(cell(), DataType()); }
bool TField::AsBoolean() const { return cellToBoolean(cell(), DataType()); }
QByteArray TField::AsBytes() const { return cellToBytes(cell(), DataType()); }

void TField::setAsString(const QString &value) { assign(stringToCell(value, DataType())); }
void TField::setAsInteger(int value) { assign(integerToCell(value, DataType())); }
void TField::setAsLargeInt(qint64 value) { assign(integerToCell(value, DataType())); }
void TField::setAsFloat(double value) { assign(floatToCell(value, DataType())); }
void TField::setAsCurrency(base::Currency value) { assign(currencyToCell(value, DataType())); }
void TField::setAsDateTime(base::TDateTime value) { assign(dateTimeToCell(value, DataType())); }
void TField::setAsBoolean(bool value) { assign(booleanToCell(value, DataType())); }
void TField::setAsBytes(const QByteArray &value) { assign(bytesToCell(value, DataType())); }
void TField::setValue(const QVariant &value) { assign(variantToCell(value, DataType())); }
// Skips conversion and writes a null, which during an insert still marks the column as assigned.
void TField::Clear() { assign(QVariant()); }

} // namespace tarvio::data
