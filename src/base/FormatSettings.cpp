/*
 * Turns numbers, amounts and dates into text and back, using the separators of one shared settings
 * object read at the time of the call. The parsers match the text against a regular expression
 * before converting it; the Try functions report failure as false, and the throwing and fallback
 * versions are built on them. Pattern formatting of numbers splits the pattern into its parts,
 * rounds on decimal text and then adds grouping, padding and sign. Dates are written through
 * FormatDateTime and read through TryStrToDate.
 */
#include "base/FormatSettings.h"

#include "base/DecimalText.h"
#include "base/Exception.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tarvio::base {

// Created on the first call and handed out by reference, so a change made by one caller shows in
// later conversions throughout the process.
FormatSettings &FormatSettings::process() {
  static FormatSettings settings;
  return settings;
}

// Assigns a fresh object, so the member initialisers in the header are the Brazilian formats and
// any earlier change is dropped.
void FormatSettings::applyBrazilian() { process() = FormatSettings(); }

namespace {

const FormatSettings &fs() { return FormatSettings::process(); }

Exception notAFloat(const QString &text) {
  return Exception(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// Strips the mantissa's trailing zeros; digits carry no sign or point.
QString trimTrailingZeros(QString digits) {
  // Stops at one digit so that the text never becomes empty: "1500" gives "15", "0" stays "0".
  while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
    digits.chop(1);
  return digits;
}

} // namespace

QString FloatToStr(double value) {
  if (std::isnan(value))
    return QStringLiteral("NAN");
  if (std::isinf(value))
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0)
    return QStringLiteral("0");
  char buf[64];
  // One digit before the point and 14 after make 15 significant digits. 1234.5 gives
  // "1.23450000000000e+03", from which the digits "12345" and the exponent 3 are taken.
  std::snprintf(buf, sizeof buf, "%.14e", value);
  const QString sci = QString::fromLatin1(buf);
  const int e = sci.indexOf(QLatin1Char('e'));
  const int exponent = sci.mid(e + 1).toInt();
  const bool negative = value < 0;
  QString digits = sci.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
  digits = trimTrailingZeros(digits);
  const QString sign = negative ? QStringLiteral("-") : QString();
  // The exponent is read after rounding to 15 digits, so 999999999999999.9 already counts as
  // exponent 15 and is written "1E15". 1.5e15 gives "1,5E15" with the Brazilian separator.
  if (exponent >= 15 || std::fabs(value) < 0.00001) {
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
      mantissa += fs().DecimalSeparator + digits.mid(1);
    return sign + mantissa + QLatin1Char('E') + QString::number(exponent);
  }
  char fixed[64];
  // Keeps the total at 15 significant digits: exponent 3 leaves 11 places, exponent 14 leaves
  // none, and -4 needs 18 because the leading zeros don't count.
  const int places = std::max(0, 14 - exponent);
  std::snprintf(fixed, sizeof fixed, "%.*f", places, std::fabs(value));
  QString s = QString::fromLatin1(fixed);
  // Without a point the trailing zeros belong to the integer and must stay, as in 123456789012340.
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0')))
      s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
      s.chop(1);
  }
  s.replace(QLatin1Char('.'), fs().DecimalSeparator);
  return sign + s;
}

// A text that fails the pattern leaves `value` untouched; one that passes it overwrites `value`
// even when the conversion then fails, as "1e999" does by overflowing.
bool TryStrToFloat(const QString &text, double &value) {
  const QString t = text.trimmed();
  const QString sep = QRegularExpression::escape(QString(fs().DecimalSeparator));
  static thread_local QString cachedSep;
  static thread_local QRegularExpression re;
  // Compiling the expression is costly, so each thread keeps its own and rebuilds it only after
  // the decimal separator has changed.
  if (cachedSep != sep) {
    cachedSep = sep;
    // With "," as separator this takes "12", "12,", ",5" and "1,5e3", but neither "1.5" nor
    // "1.234,5". The separator is escaped because a "." would otherwise match any character.
    re = QRegularExpression(
        QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(sep));
  }
  if (!re.match(t).hasMatch())
    return false;
  QString c = t;
  c.replace(fs().DecimalSeparator, QLatin1Char('.'));
  bool ok = false;
  value = c.toDouble(&ok);
  return ok && std::isfinite(value);
}

double StrToFloat(const QString &text) {
  double v = 0;
  if (!TryStrToFloat(text, v))
    throw notAFloat(text);
  return v;
}

double StrToFloatDef(const QString &text, double fallback) {
  double v = 0;
  return TryStrToFloat(text, v) ? v : fallback;
}

QString CurrToStr(Currency value) {
  QString s = value.toPlainText();
  // The loop doesn't look for a point, so it relies on toPlainText writing one: "100.0000" shrinks
  // to "100." and stops there, before the zeros of the integer.
  while (s.endsWith(QLatin1Char('0')))
    s.chop(1);
  if (s.endsWith(QLatin1Char('.')))
    s.chop(1);
  s.replace(QLatin1Char('.'), fs().DecimalSeparator);
  return s;
}

Currency StrToCurr(const QString &text) {
  double probe = 0;
  // TryStrToFloat serves as the syntax check and its result is discarded, so the amount doesn't
  // pass through a double. Exponents, valid for floats, are refused here.
  if (!TryStrToFloat(text, probe) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
    throw notAFloat(text);
  QString t = text.trimmed();
  t.replace(fs().DecimalSeparator, QLatin1Char('.'));
  return Currency::fromText(t);
}

QString IntToStr(int64_t value) { return QString::number(value); }

// `value` is written only on success. Surrounding blanks and a leading sign are accepted.
bool TryStrToInt(const QString &text, int &value) {
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
  const QString t = text.trimmed();
  if (!re.match(t).hasMatch())
    return false;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // Parsing in 64 bits lets the int range be tested explicitly: "3000000000" converts but is
  // refused, and a number too long for 64 bits fails through `ok`.
  if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(const QString &text) {
  int v = 0;
  if (!TryStrToInt(text, v))
    throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

int StrToIntDef(const QString &text, int fallback) {
  int v = 0;
  return TryStrToInt(text, v) ? v : fallback;
}

namespace {

// The parts of one pattern section. minInt and minFrac are the digits written even when they are
// zero; maxFrac is where rounding happens, and minFrac never exceeds it.
struct NumberPattern {
  QString prefix, suffix;
  int minInt = 0;
  int minFrac = 0;
  int maxFrac = 0;
  bool thousands = false;
};

// Compiled once: a pattern is parsed on every formatted number.
const QRegularExpression &digitoDePadrao() {
  static const QRegularExpression re(QStringLiteral("[0#.,]"));
  return re;
}

// Everything from the first to the last placeholder is the number; the rest is literal. "R$
// #,##0.00" gives the prefix "R$ ", minInt 1, thousands on, and 2 for both minFrac and maxFrac.
NumberPattern parsePattern(const QString &pattern) {
  NumberPattern p;
  const int first = pattern.indexOf(digitoDePadrao());
  if (first < 0) {
    p.prefix = pattern;
    return p;
  }
  const int last = pattern.lastIndexOf(digitoDePadrao());
  p.prefix = pattern.left(first);
  p.suffix = pattern.mid(last + 1);
  const QString body = pattern.mid(first, last - first + 1);
  const int dot = body.indexOf(QLatin1Char('.'));
  const QString intPart = dot < 0 ? body : body.left(dot);
  const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
  p.minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
  p.thousands = intPart.contains(QLatin1Char(','));
  p.maxFrac = static_cast<int>(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
  // Counts up to the last "0", so ".00##" requires two places and allows four. A fraction without
  // "0" gives -1 + 1, that is none.
  p.minFrac = static_cast<int>(fracPart.lastIndexOf(QLatin1Char('0')) + 1);
  p.minFrac = std::min(p.minFrac, p.maxFrac);
  return p;
}

QString groupThousands(const QString &digits) {
  QString out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // Counts from the right: with "1234567" a separator goes in where 6 and 3 digits remain,
    // giving "1.234.567".
    if (i > 0 && (n - i) % 3 == 0)
      out += fs().ThousandSeparator;
    out += digits[i];
  }
  return out;
}

// Expects text without a sign. With "#,##0.00", "1234.5" splits into "1234" and "5", which become
// "1.234" and "50", joined as "1.234,50".
QString formatMagnitude(const NumberPattern &p, const std::string &decimal) {
  const std::string rounded = roundDecimalText(decimal, p.maxFrac, RoundingMode::HalfAwayFromZero);
  const std::size_t dot = rounded.find('.');
  QString integer = QString::fromStdString(rounded.substr(0, dot));
  QString fraction =
      dot == std::string::npos ? QString() : QString::fromStdString(rounded.substr(dot + 1));
  // A pattern without "0" before the point drops a lone zero: "#.00" writes 0.5 as ",50".
  if (integer == QLatin1String("0") && p.minInt == 0)
    integer.clear();
  while (integer.size() < p.minInt)
    integer.prepend(QLatin1Char('0'));
  // Grouping comes after the padding so that filled zeros are grouped too: "0,000" writes 5 as
  // "0.005".
  if (p.thousands)
    integer = groupThousands(integer);
  while (fraction.size() < p.minFrac)
    fraction += QLatin1Char('0');
  return fraction.isEmpty() ? integer : integer + fs().DecimalSeparator + fraction;
}

} // namespace

QString FormatFloat(const QString &pattern, double value) {
  const QStringList sections = pattern.split(QLatin1Char(';'));
  const bool negative = value < 0;
  // The section is chosen by the value before rounding. A negative section has to bring its own
  // sign or brackets: "0.00;(0.00)" writes -5 as "(5,00)".
  const QString &chosen = negative && sections.size() > 1 ? sections[1] : sections[0];
  const NumberPattern p = parsePattern(chosen);
  const std::string magnitude = shortestDecimal(std::fabs(value));
  const QString body = formatMagnitude(p, magnitude);
  // Looks for a digit from 1 to 9 in the formatted number alone, without prefix or suffix. It
  // keeps -0.001 under "0.00" from being written as "-0,00".
  const bool roundsToZero =
      std::none_of(body.begin(), body.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
  const QString sign =
      negative && sections.size() == 1 && !roundsToZero ? QStringLiteral("-") : QString();
  return sign + p.prefix + body + p.suffix;
}

QString FormatCurr(const QString &pattern, Currency value) {
  return FormatFloat(pattern, value.toDouble());
}

namespace {

QString expandDateFormat(const QString &format) {
  QString f = format;
  return f.replace(QLatin1String("DD"), QLatin1String("dd"))
      .replace(QLatin1String("MM"), QLatin1String("mm"))
      .replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
}

} // namespace

QString DateToStr(TDateTime value) {
  return FormatDateTime(expandDateFormat(fs().ShortDateFormat), value);
}

QString TimeToStr(TDateTime value) { return FormatDateTime(fs().LongTimeFormat, value); }

QString DateTimeToStr(TDateTime value) {
  if (TimeOf(value) == 0)
    return DateToStr(value);
  return DateToStr(value) + QLatin1Char(' ') + TimeToStr(value);
}

namespace {

// The date pattern for the current separator, compiled once per separator and thread: a
// description of thousands of titles reads several dates each.
const QRegularExpression &dateExpression() {
  thread_local QChar compiledFor;
  thread_local QRegularExpression re;
  const QChar separator = fs().DateSeparator;
  // An empty pattern means that this thread hasn't compiled the expression yet.
  if (re.pattern().isEmpty() || compiledFor != separator) {
    const QString sep = QRegularExpression::escape(QString(separator));
    // Groups 1 to 3 are day, month and year; 4 to 6 are hour, minute and optional seconds. The
    // time takes a literal ":", whatever TimeSeparator holds.
    re = QRegularExpression(QStringLiteral("^\\s*(\\d{1,2})%1(\\d{1,2})%1(\\d{1,4})"
                                           "(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$")
                                .arg(sep));
    compiledFor = separator;
  }
  return re;
}

} // namespace

bool TryStrToDate(const QString &text, TDateTime &value) {
  const auto m = dateExpression().match(text);
  if (!m.hasMatch())
    return false;
  int year = m.captured(3).toInt();
  // Only a year typed with one or two digits gets a century: "49" becomes 2049 and "50" becomes
  // 1950, while "0049" stays the year 49.
  if (m.captured(3).size() <= 2)
    year += year < 50 ? 2000 : 1900;
  const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid())
    return false;
  // Groups that didn't match are empty and convert to 0, so "10:30" has zero seconds. Validity
  // matters only when an hour was typed.
  const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  if (!m.captured(4).isEmpty() && !t.isValid())
    return false;
  value = fromQDateAndTime(d, m.captured(4).isEmpty() ? QTime(0, 0) : t);
  return true;
}

// Accepts the same texts as StrToDateTime and keeps a typed time in the result; the two differ
// only in their error message.
TDateTime StrToDate(const QString &text) {
  TDateTime v = 0;
  if (!TryStrToDate(text, v))
    throw Exception(QStringLiteral("'%1' is not a valid date").arg(text));
  return v;
}

TDateTime StrToDateTime(const QString &text) {
  TDateTime v = 0;
  if (!TryStrToDate(text, v))
    throw Exception(QStringLiteral("'%1' is not a valid date and time").arg(text));
  return v;
}

namespace {

// `value` in at least `width` digits, zero-filled, as QString::arg would write it.
void appendNumber(QString &out, int value, int width) {
  if (value < 0) {
    out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    return;
  }
  // Digits are collected from the lowest up and written in reverse. Twelve places hold the ten
  // digits of the largest int, and the n == 0 test makes zero produce one digit.
  char16_t digits[12];
  int n = 0;
  for (unsigned v = static_cast<unsigned>(value); n == 0 || v != 0; v /= 10)
    digits[n++] = static_cast<char16_t>(u'0' + v % 10);
  for (int i = n; i < width; ++i)
    out += QLatin1Char('0');
  while (n > 0)
    out += QChar(digits[--n]);
}

} // namespace

// Formatted by hand, digit by digit: the remittances format several dates per record.
QString FormatDateTime(const QString &pattern, TDateTime value) {
  int year = 0, month = 0, day = 0;
  toQDate(value).getDate(&year, &month, &day);
  const QTime t = toQTime(value);
  QString out;
  out.reserve(pattern.size() + 8);
  // Tells minutes from months for "m". Separators, blanks and quoted text don't reset it, so in
  // "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes.
  bool lastWasHour = false;
  const int n = static_cast<int>(pattern.size());
  for (int i = 0; i < n;) {
    const QChar c = pattern[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int end = pattern.indexOf(c, i + 1);
      // A quote that is never closed takes the rest of the pattern as literal text.
      const int stop = end < 0 ? n : end;
      out += QStringView(pattern).mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    const QChar lc = c.toLower();
    int run = 1;
    while (i + run < n && pattern[i + run].toLower() == lc)
      ++run;
    // Longer runs of day, month, hour, minute or second still give two digits. Years have their
    // own rule: up to two letters write 2024 as "24", more write all four digits.
    const int width = run >= 2 ? 2 : 1;
    bool consumed = true;
    if (lc == QLatin1Char('d'))
      appendNumber(out, day, width);
    else if (lc == QLatin1Char('m') && lastWasHour)
      appendNumber(out, t.minute(), width);
    else if (lc == QLatin1Char('m'))
      appendNumber(out, month, width);
    else if (lc == QLatin1Char('y'))
      appendNumber(out, run <= 2 ? year % 100 : year, run <= 2 ? 2 : 4);
    else if (lc == QLatin1Char('h'))
      appendNumber(out, t.hour(), width);
    else if (lc == QLatin1Char('n'))
      appendNumber(out, t.minute(), width);
    else if (lc == QLatin1Char('s'))
      appendNumber(out, t.second(), width);
    else if (lc == QLatin1Char('z'))
      appendNumber(out, t.msec(), run >= 3 ? 3 : 1);
    else if (c == QLatin1Char('/'))
      out += QString(fs().DateSeparator).repeated(run);
    else if (c == QLatin1Char(':'))
      out += QString(fs().TimeSeparator).repeated(run);
    else {
      out += QString(c).repeated(run);
      consumed = false;
    }
    // The separator branches leave `consumed` true, so they are excluded here; otherwise the ":"
    // in "hh:mm" would clear the flag before the "mm".
    if (consumed && lc != QLatin1Char('/') && lc != QLatin1Char(':'))
      lastWasHour = lc == QLatin1Char('h');
    i += run;
  }
  return out;
}

} // namespace tarvio::base
