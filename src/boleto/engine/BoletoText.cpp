#include "boleto/engine/BoletoText.h"

#include "base/DecimalText.h"
#include "base/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace tarvio::boleto {

QString padRight(const QString &text, int width, QChar fill) {
  if (width <= 0)
    return QString();
  if (text.size() >= width)
    return text.left(width);
  return text + QString(width - text.size(), fill);
}

QString padLeft(const QString &text, int width, QChar fill) {
  if (width <= 0)
    return QString();
  if (text.size() >= width)
    return text.left(width);
  return QString(width - text.size(), fill) + text;
}

QString zeroFill(int64_t number, int width) {
  return padLeft(QString::number(number), width, QLatin1Char('0'));
}

QString zeroFill(const QString &digits, int width) {
  return padLeft(digits, width, QLatin1Char('0'));
}

QString blanks(int width) { return QString(std::max(width, 0), QLatin1Char(' ')); }

QString zeros(int width) { return QString(std::max(width, 0), QLatin1Char('0')); }

int64_t scaledRounded(double value, int decimals) {
  return base::scaledInteger(base::shortestDecimal(value), decimals, base::RoundingMode::HalfEven);
}

QString dateText(base::TDateTime date, const QString &format) {
  return base::FormatDateTime(format, date);
}

QString dateOrZeros(base::TDateTime date, const QString &format) {
  return date > 0 ? dateText(date, format) : zeros(static_cast<int>(format.size()));
}

int daysBetween(base::TDateTime from, base::TDateTime to) {
  return static_cast<int>(std::trunc(to) - std::trunc(from));
}

QString upperSameLength(const QString &text) {
  QString out = text;
  for (QChar &c : out) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
      c = QChar(u - (u'a' - u'A'));
    else if (u >= 0x80)
      c = c.toUpper();
  }
  return out;
}

} // namespace tarvio::boleto
