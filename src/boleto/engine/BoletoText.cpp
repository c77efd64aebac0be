#include "boleto/engine/BoletoText.h"

#include "base/DecimalText.h"
#include "base/FormatSettings.h"
#include "base/TextConversion.h"

#include <algorithm>
#include <cmath>

namespace tarvio::boleto {

QString padRight(const QString &text, int width, QChar fill) {
  if (width <= 0)
    return QString();
  const QString campo = textoDeCampo(text);
  if (campo.size() >= width)
    return campo.left(width);
  return campo + QString(width - campo.size(), fill);
}

QString padLeft(const QString &text, int width, QChar fill) {
  if (width <= 0)
    return QString();
  const QString campo = textoDeCampo(text);
  if (campo.size() >= width)
    return campo.left(width);
  return QString(width - campo.size(), fill) + campo;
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

namespace {

QChar caractereDeCampo(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x20 || (u >= 0x7F && u < 0xA0))
    return QLatin1Char(' ');
  if (u <= 0xFF)
    return c;
  const QString semAcento = base::removeAccents(QString(c));
  return semAcento.size() == 1 && semAcento[0].unicode() <= 0xFF ? semAcento[0] : QLatin1Char('?');
}

} // namespace

QString textoDeCampo(const QString &text) {
  const bool simples = std::all_of(
      text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
  if (simples)
    return text;
  const QString composto = text.normalized(QString::NormalizationForm_C);
  QString out;
  out.reserve(composto.size());
  for (qsizetype i = 0; i < composto.size(); ++i) {
    const QChar c = composto[i];
    // A character outside the basic plane (an emoji) is one "?", not one per half.
    if (c.isHighSurrogate() && i + 1 < composto.size() && composto[i + 1].isLowSurrogate())
      ++i;
    out += c.isSurrogate() ? QLatin1Char('?') : caractereDeCampo(c);
  }
  return out;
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
