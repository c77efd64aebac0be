/*
 * Translates between the client's descriptor entries and Qt variants. On the way out,
 * describeColumn picks the kind of a column and readValue decodes its buffer into the matching
 * variant type, so the two must agree for each SQL type. On the way in, bindValue sends non-null
 * values as text or bytes and lets the server convert them, with blobs written first and passed by
 * id. Values read from the buffers are copies and survive the next fetch.
 */
#include "data/FirebirdValues.h"

#include "base/DecimalText.h"
#include "data/DatabaseError.h"
#include "data/FirebirdBlob.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstring>

namespace tarvio::data::firebird {

namespace {

constexpr int kOctets = 1;                          // character set of binary text columns
constexpr int kTextBlob = 1;                        // blob sub-type of text
constexpr qint64 kJulianDayOfIscDateZero = 2400001; // 1858-11-17
// A stored time counts tenths of a millisecond: noon is 432000000 units, or 43200000 ms.
constexpr int kIscTimeUnitsPerMsec = 10;

// Copies the bytes because a value inside a raw buffer need not be aligned for its type.
template <typename T> T load(const char *data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

// The lowest bit of sqltype marks a nullable column and is no part of the type.
int baseType(const XSQLVAR &var) { return var.sqltype & ~1; }
// For text columns the low byte of the subtype is the character set; the byte above it is the
// collation and has to be masked off.
int characterSetOf(const XSQLVAR &var) { return var.sqlsubtype & 0xFF; }

[[noreturn]] void unsupported(const XSQLVAR &var) {
  throw EDatabaseError(QStringLiteral("Tipo de coluna %1 não suportado em %2")
                           .arg(baseType(var))
                           .arg(QString::fromUtf8(var.aliasname, var.aliasname_length)));
}

// An integer with a negative scale as exact decimal text: 123456 at scale -2 is "1234.56".
QString exactText(qint64 value, int scale) {
  const bool negative = value < 0;
  // Negating as unsigned also works for the smallest 64-bit integer, whose magnitude no qint64 can
  // hold.
  const quint64 magnitude =
      negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  // Padding to one digit more than the scale guarantees a digit before the point: 5 at scale -2
  // becomes "005" and then "0.05".
  QString digits = QString::number(magnitude).rightJustified(1 - scale, QLatin1Char('0'));
  digits.insert(digits.size() + scale, QLatin1Char('.'));
  return negative ? QLatin1Char('-') + digits : digits;
}

QVariant scaledValue(const XSQLVAR &var, qint64 value) {
  if (var.sqlscale < 0)
    return exactText(value, var.sqlscale);
  // A positive scale means omitted zeros: 7 at scale 2 is 700.
  for (int i = 0; i < var.sqlscale; ++i)
    value *= 10;
  if (baseType(var) == SQL_INT64)
    return QVariant::fromValue<qlonglong>(value);
  return static_cast<int>(value);
}

QDate decodeDate(ISC_DATE date) { return QDate::fromJulianDay(date + kJulianDayOfIscDateZero); }
QTime decodeTime(ISC_TIME time) {
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / kIscTimeUnitsPerMsec));
}

QVariant textValue(QByteArray bytes, const XSQLVAR &var, const CharacterSet &charset) {
  // Binary text is returned before the blank trimming below, since a trailing byte 32 may be data
  // there.
  if (characterSetOf(var) == kOctets)
    return bytes;
  QString text = charset.decode(bytes);
  if (baseType(var) == SQL_TEXT) {
    // Fixed-width columns come padded with blanks.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
      --end;
    text.truncate(end);
  }
  return text;
}

FieldKind kindOf(const XSQLVAR &var) {
  switch (baseType(var)) {
  case SQL_TEXT:
  case SQL_VARYING:
    return characterSetOf(var) == kOctets ? FieldKind::BinaryBlob : FieldKind::String;
  case SQL_SHORT:
  case SQL_LONG:
    // A negative scale makes an integer column Exact, in step with scaledValue, which returns
    // decimal text for it.
    return var.sqlscale < 0 ? FieldKind::Exact : FieldKind::Integer;
  case SQL_INT64:
    return var.sqlscale < 0 ? FieldKind::Exact : FieldKind::LargeInt;
  case SQL_FLOAT:
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    return FieldKind::Float;
  case SQL_TYPE_DATE:
    return FieldKind::Date;
  case SQL_TYPE_TIME:
    return FieldKind::Time;
  case SQL_TIMESTAMP:
    return FieldKind::DateTime;
  case SQL_BLOB:
    return var.sqlsubtype == kTextBlob ? FieldKind::TextBlob : FieldKind::BinaryBlob;
  case SQL_BOOLEAN:
    return FieldKind::Boolean;
  }
  unsupported(var);
}

// Writes numbers with a point and dates as year-month-day, independent of the process formats,
// because the server parses this text. Infinity and NaN have no such form and throw.
QString textOf(const QVariant &value) {
  switch (value.typeId()) {
  case QMetaType::Bool:
    return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  case QMetaType::Double:
  case QMetaType::Float: {
    const double d = value.toDouble();
    if (!std::isfinite(d))
      throw EDatabaseError(QStringLiteral("Número inválido: %1").arg(d));
    return QString::fromStdString(base::shortestDecimal(d));
  }
  case QMetaType::QDate:
    return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  case QMetaType::QTime:
    return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
  case QMetaType::QDateTime:
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  default:
    return value.toString();
  }
}

QByteArray bytesOf(const QVariant &value, const CharacterSet &charset) {
  return value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                 : charset.encode(textOf(value));
}

} // namespace

ColumnDef describeColumn(const XSQLVAR &var, const CharacterSet &charset) {
  ColumnDef c;
  c.name = QString::fromUtf8(var.aliasname, var.aliasname_length);
  c.column = QString::fromUtf8(var.sqlname, var.sqlname_length);
  c.relation = QString::fromUtf8(var.relname, var.relname_length);
  c.kind = kindOf(var);
  c.scale = var.sqlscale < 0 ? -var.sqlscale : 0;
  if (c.kind == FieldKind::String)
    c.size = var.sqllen / charset.maxBytesPerCharacter();
  return c;
}

QVariant readValue(const XSQLVAR &var, Transaction &transaction, const CharacterSet &charset) {
  // The indicator has meaning just for nullable columns, so the flag is tested first; a negative
  // value marks null.
  if ((var.sqltype & 1) && *var.sqlind < 0)
    return QVariant();
  const char *d = var.sqldata;
  switch (baseType(var)) {
  case SQL_TEXT:
    return textValue(QByteArray(d, var.sqllen), var, charset);
  case SQL_VARYING:
    // The first two bytes give the actual length, and the text follows them.
    return textValue(QByteArray(d + 2, load<short>(d)), var, charset);
  case SQL_SHORT:
    return scaledValue(var, load<short>(d));
  case SQL_LONG:
    return scaledValue(var, load<ISC_LONG>(d));
  case SQL_INT64:
    return scaledValue(var, load<ISC_INT64>(d));
  case SQL_FLOAT:
    return static_cast<double>(load<float>(d));
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    return load<double>(d);
  case SQL_TYPE_DATE:
    return decodeDate(load<ISC_DATE>(d));
  case SQL_TYPE_TIME:
    return decodeTime(load<ISC_TIME>(d));
  case SQL_TIMESTAMP: {
    const auto ts = load<ISC_TIMESTAMP>(d);
    return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
  }
  case SQL_BLOB: {
    // The row holds just the blob's id; the content is read now, while the transaction that can
    // open it is at hand.
    const QByteArray bytes = readBlob(transaction, load<ISC_QUAD>(d));
    return var.sqlsubtype == kTextBlob ? QVariant(charset.decode(bytes)) : QVariant(bytes);
  }
  case SQL_BOOLEAN:
    return load<FB_BOOLEAN>(d) != FB_FALSE;
  }
  unsupported(var);
}

// Overwrites the described entry and leaves pointers to storage and indicator in it, so both must
// stay in place until the statement has been executed.
void bindValue(XSQLVAR &var, const QVariant &value, Transaction &transaction,
               const CharacterSet &charset, QByteArray &storage, short &indicator) {
  var.sqlind = &indicator;
  if (value.isNull()) {
    // The type stays as it is and gains the nullable flag, without which the indicator would not
    // be consulted.
    var.sqltype |= 1;
    indicator = -1;
    storage = QByteArray(8, '\0');
    var.sqldata = storage.data();
    return;
  }
  indicator = 0;
  if (baseType(var) == SQL_BLOB) {
    const ISC_QUAD id = writeBlob(transaction, bytesOf(value, charset));
    // The id is copied into storage because the local variable is gone by the time the client
    // follows sqldata.
    storage = QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
    var.sqltype = SQL_BLOB | 1;
    var.sqldata = storage.data();
    return;
  }
  storage = bytesOf(value, charset);
  // sqllen is a signed 16-bit field, so 32767 bytes is the longest value it can describe.
  if (storage.size() > 32767)
    throw EDatabaseError(
        QStringLiteral("Valor de parâmetro longo demais: %1 bytes").arg(storage.size()));
  const bool binary = value.typeId() == QMetaType::QByteArray;
  // Whatever the marker's type was, the entry now describes fixed-length text of exactly these
  // bytes, so a decimal goes as "12.50" and the server converts it to the column's type.
  var.sqltype = SQL_TEXT | 1;
  // Byte arrays are marked as octets so that the server does not transliterate them; text has the
  // character set it was encoded with.
  var.sqlsubtype = binary ? kOctets : charset.firebirdId();
  // The scale described for a numeric marker must be cleared, as the text already contains its
  // decimal point.
  var.sqlscale = 0;
  var.sqllen = static_cast<ISC_SHORT>(storage.size());
  var.sqldata = storage.data();
}

} // namespace tarvio::data::firebird
