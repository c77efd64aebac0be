/*
 * Converts single cell values between the form a column keeps and the types callers ask for,
 * choosing the route by the column's kind. The reading functions answer null first, then read
 * directly or hand the kinds they do not treat to a sibling; the storing functions do the same in
 * reverse. floatToCell, integerToCell and dateTimeToCell call one another, and this ends because
 * each handles itself the kinds the others pass to it, which a new kind must preserve. Exact
 * numbers are held as text with a point whatever the process format, so separators are swapped
 * where text enters or leaves.
 */
#include "data/FieldConversion.h"

#include "base/DecimalText.h"
#include "base/Exception.h"
#include "base/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace tarvio::data {

using base::Currency;
using base::TDateTime;

namespace {

// Turns milliseconds since midnight into a fraction of a day: 12:00 is 43200000 / 86400000 = 0.5.
constexpr double kMsecPerDay = 86400000.0;

bool isNumber(FieldKind k) {
  return k == FieldKind::Integer || k == FieldKind::LargeInt || k == FieldKind::Float ||
         k == FieldKind::Exact;
}
bool isDate(FieldKind k) {
  return k == FieldKind::Date || k == FieldKind::Time || k == FieldKind::DateTime;
}
bool isText(FieldKind k) { return k == FieldKind::String || k == FieldKind::TextBlob; }

// "1234.5000" -> "1234.5", "12.00" -> "12".
QString trimDecimal(QString text) {
  // Without a point the zeros are significant, so "100" must leave here unchanged.
  if (!text.contains(QLatin1Char('.')))
    return text;
  while (text.endsWith(QLatin1Char('0')))
    text.chop(1);
  if (text.endsWith(QLatin1Char('.')))
    text.chop(1);
  // "-0.00" is cut down to "-0"; giving "0" instead makes it equal to a plain zero in cellsEqual,
  // which compares the trimmed texts.
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A number typed with the process decimal separator as the exact text the column keeps.
QString exactFromText(const QString &text) {
  // Parsed first so that text which is no number throws before it is rewritten; the value itself
  // is used just for the exponent form.
  const double probe = base::StrToFloat(text);
  QString t = text.trimmed();
  // An exponent cannot be kept as typed, so the digits come from the parsed double and have its
  // precision. Other input keeps each typed digit, however many there are.
  if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
    return QString::fromStdString(base::shortestDecimal(probe));
  // With a decimal comma, "12,50" is kept as "12.50".
  t.replace(base::FormatSettings::process().DecimalSeparator, QLatin1Char('.'));
  if (t.startsWith(QLatin1Char('+')))
    t.remove(0, 1);
  return t;
}

// nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
qint64 roundToInteger(double value) { return static_cast<qint64>(std::nearbyint(value)); }

// The pattern admits an optional sign and digits with blanks around them. A number beyond 64 bits
// still matches, but toLongLong then clears ok, so overflow ends in the same exception as
// malformed text.
qint64 parseLargeInt(const QString &text) {
  static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
  bool ok = digits.match(text).hasMatch();
  const qint64 v = ok ? text.trimmed().toLongLong(&ok) : 0;
  if (!ok)
    throw base::Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

// Blank text throws here as well; stringToCell turns it into null beforehand, whereas
// cellToBoolean passes an empty text cell straight in.
bool parseBoolean(const QString &text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
    return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
    return false;
  throw base::Exception(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

QTime parseTime(const QString &text) {
  // The longer format is tried first; "8:30" fails it and is accepted by the second with zero
  // seconds.
  for (const char *format : {"H:m:s", "H:m"}) {
    const QTime t = QTime::fromString(text.trimmed(), QLatin1String(format));
    if (t.isValid())
      return t;
  }
  throw base::Exception(QStringLiteral("'%1' is not a valid time").arg(text));
}

TDateTime timeValue(const QTime &t) { return t.msecsSinceStartOfDay() / kMsecPerDay; }

} // namespace

QString cellToString(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return QString();
  switch (kind) {
  case FieldKind::Integer:
  case FieldKind::LargeInt:
    return QString::number(cell.toLongLong());
  case FieldKind::Float:
    return base::FloatToStr(cell.toDouble());
  // The kept text has a point and may have trailing zeros: "1234.50" is shown as "1234,5" under a
  // decimal comma. Trimming has to come first because trimDecimal looks for the point.
  case FieldKind::Exact: {
    QString t = trimDecimal(cell.toString());
    t.replace(QLatin1Char('.'), base::FormatSettings::process().DecimalSeparator);
    return t;
  }
  case FieldKind::Boolean:
    return cell.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case FieldKind::Date:
    return base::DateToStr(base::fromQDate(cell.toDate()));
  case FieldKind::Time:
    return base::TimeToStr(timeValue(cell.toTime()));
  case FieldKind::DateTime:
    return base::DateTimeToStr(base::fromQDateTime(cell.toDateTime()));
  // Latin-1 maps each byte to one character, so binary content survives the way to text and back
  // through stringToCell.
  case FieldKind::BinaryBlob:
    return QString::fromLatin1(cell.toByteArray());
  case FieldKind::String:
  case FieldKind::TextBlob:
    break;
  }
  return cell.toString();
}

qint64 cellToLargeInt(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return 0;
  switch (kind) {
  case FieldKind::Integer:
  case FieldKind::LargeInt:
    return cell.toLongLong();
  case FieldKind::Boolean:
    return cell.toBool() ? 1 : 0;
  case FieldKind::String:
  case FieldKind::TextBlob:
    return parseLargeInt(cell.toString());
  // Float, Exact and date kinds go through a double and are rounded, so an Exact "2.5" reads as 2.
  // Binary cells throw inside cellToFloat.
  default:
    return roundToInteger(cellToFloat(cell, kind));
  }
}

double cellToFloat(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return 0;
  switch (kind) {
  case FieldKind::Exact:
    return cell.toString().toDouble();
  case FieldKind::String:
  case FieldKind::TextBlob:
    return base::StrToFloat(cell.toString());
  case FieldKind::Boolean:
    return cell.toBool() ? 1 : 0;
  case FieldKind::Date:
  case FieldKind::Time:
  case FieldKind::DateTime:
    // cellToDateTime answers the three date kinds itself and sends just other kinds back here, so
    // the two functions cannot call each other endlessly.
    return cellToDateTime(cell, kind);
  case FieldKind::BinaryBlob:
    throw base::Exception(QStringLiteral("Invalid type conversion"));
  default:
    return cell.toDouble();
  }
}

Currency cellToCurrency(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return Currency();
  switch (kind) {
  // Exact and integer kinds are converted without passing through a double, which could not hold
  // each decimal fraction precisely.
  case FieldKind::Exact:
    return Currency::fromText(cell.toString());
  case FieldKind::Integer:
  case FieldKind::LargeInt:
    return Currency::fromInt(cell.toLongLong());
  case FieldKind::String:
  case FieldKind::TextBlob:
    return base::StrToCurr(cell.toString());
  default:
    return Currency::fromDouble(cellToFloat(cell, kind));
  }
}

TDateTime cellToDateTime(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return base::kZeroDate;
  switch (kind) {
  case FieldKind::Date:
    return base::fromQDate(cell.toDate());
  case FieldKind::Time:
    return timeValue(cell.toTime());
  case FieldKind::DateTime:
    return base::fromQDateTime(cell.toDateTime());
  case FieldKind::String:
  case FieldKind::TextBlob:
    return base::StrToDateTime(cell.toString());
  // A numeric cell is taken as a date value directly, days in the whole part and time in the
  // fraction.
  default:
    return cellToFloat(cell, kind);
  }
}

bool cellToBoolean(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return false;
  if (kind == FieldKind::Boolean)
    return cell.toBool();
  // Text must spell a boolean, so "2" throws, while a numeric cell holding 2 is true by the
  // comparison below.
  if (isText(kind))
    return parseBoolean(cell.toString());
  return cellToFloat(cell, kind) != 0;
}

QByteArray cellToBytes(const QVariant &cell, FieldKind kind) {
  if (cell.isNull())
    return QByteArray();
  if (kind == FieldKind::BinaryBlob)
    return cell.toByteArray();
  return cellToString(cell, kind).toLatin1();
}

QVariant stringToCell(const QString &value, FieldKind kind) {
  // Text and binary kinds are settled before the blank test, since for them blank input is a value
  // and must not become null.
  if (isText(kind))
    return value;
  if (kind == FieldKind::BinaryBlob)
    return value.toLatin1();
  if (value.trimmed().isEmpty())
    return QVariant();
  switch (kind) {
  case FieldKind::Integer:
    return base::StrToInt(value);
  case FieldKind::LargeInt:
    return QVariant::fromValue<qlonglong>(parseLargeInt(value));
  case FieldKind::Float:
    return base::StrToFloat(value);
  case FieldKind::Exact:
    return exactFromText(value);
  case FieldKind::Boolean:
    return parseBoolean(value);
  // Time has its own parser because a bare time such as "8:30" carries no date; Date and DateTime
  // take the default branch.
  case FieldKind::Time:
    return parseTime(value);
  default:
    return dateTimeToCell(base::StrToDateTime(value), kind);
  }
}

QVariant integerToCell(qint64 value, FieldKind kind) {
  switch (kind) {
  case FieldKind::Integer:
    return static_cast<int>(value);
  case FieldKind::LargeInt:
    return QVariant::fromValue<qlonglong>(value);
  case FieldKind::Float:
    return static_cast<double>(value);
  case FieldKind::Exact:
  case FieldKind::String:
  case FieldKind::TextBlob:
    return QString::number(value);
  case FieldKind::Boolean:
    return value != 0;
  case FieldKind::BinaryBlob:
    throw base::Exception(QStringLiteral("Invalid type conversion"));
  // The date kinds remain, and the integer counts as a whole number of days.
  default:
    return dateTimeToCell(static_cast<double>(value), kind);
  }
}

QVariant floatToCell(double value, FieldKind kind) {
  switch (kind) {
  case FieldKind::Float:
    return value;
  case FieldKind::Exact:
    return QString::fromStdString(base::shortestDecimal(value));
  case FieldKind::String:
  case FieldKind::TextBlob:
    return base::FloatToStr(value);
  case FieldKind::Date:
  case FieldKind::Time:
  case FieldKind::DateTime:
    return dateTimeToCell(value, kind);
  // Integer, LargeInt and Boolean get the rounded value, so 0.4 stored into a Boolean column
  // becomes false. BinaryBlob is refused by integerToCell.
  default:
    return integerToCell(roundToInteger(value), kind);
  }
}

QVariant currencyToCell(Currency value, FieldKind kind) {
  // Exact columns receive the currency's own decimal text, avoiding the double used for the
  // remaining kinds.
  if (kind == FieldKind::Exact)
    return trimDecimal(value.toPlainText());
  if (isText(kind))
    return base::CurrToStr(value);
  return floatToCell(value.toDouble(), kind);
}

QVariant dateTimeToCell(TDateTime value, FieldKind kind) {
  switch (kind) {
  case FieldKind::Date:
    return base::toQDate(value);
  case FieldKind::Time:
    return base::toQTime(value);
  case FieldKind::DateTime:
    return base::toQDateTime(value);
  case FieldKind::String:
  case FieldKind::TextBlob:
    return base::DateTimeToStr(value);
  default:
    return floatToCell(value, kind);
  }
}

QVariant booleanToCell(bool value, FieldKind kind) {
  if (kind == FieldKind::Boolean)
    return value;
  if (isText(kind))
    return value ? QStringLiteral("True") : QStringLiteral("False");
  return integerToCell(value ? 1 : 0, kind);
}

QVariant bytesToCell(const QByteArray &value, FieldKind kind) {
  if (kind == FieldKind::BinaryBlob)
    return value;
  return stringToCell(QString::fromLatin1(value), kind);
}

// A null variant gives a null cell for every kind, text included, unlike an empty string, which
// stays an empty text in text columns.
QVariant variantToCell(const QVariant &value, FieldKind kind) {
  if (value.isNull())
    return QVariant();
  switch (value.typeId()) {
  case QMetaType::QString:
    return stringToCell(value.toString(), kind);
  case QMetaType::Bool:
    return booleanToCell(value.toBool(), kind);
  case QMetaType::Double:
  case QMetaType::Float:
    return floatToCell(value.toDouble(), kind);
  case QMetaType::QDate:
    return dateTimeToCell(base::fromQDate(value.toDate()), kind);
  case QMetaType::QTime:
    return dateTimeToCell(timeValue(value.toTime()), kind);
  case QMetaType::QDateTime:
    return dateTimeToCell(base::fromQDateTime(value.toDateTime()), kind);
  case QMetaType::QByteArray:
    return bytesToCell(value.toByteArray(), kind);
  default:
    return integerToCell(value.toLongLong(), kind);
  }
}

// Null equals null and nothing else, so a null cell differs from an empty text or a zero.
bool cellsEqual(const QVariant &a, const QVariant &b, FieldKind kind, bool caseInsensitive) {
  if (a.isNull() || b.isNull())
    return a.isNull() && b.isNull();
  if (isText(kind))
    return a.toString().compare(b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
  // Exact values are compared without trailing zeros: "1.50" and "1.5" are the same value although
  // the texts differ.
  if (kind == FieldKind::Exact)
    return trimDecimal(a.toString()) == trimDecimal(b.toString());
  if (isNumber(kind) || isDate(kind) || kind == FieldKind::Boolean)
    return a == b;
  return a.toByteArray() == b.toByteArray();
}

} // namespace tarvio::data
