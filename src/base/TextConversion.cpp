#include "base/TextConversion.h"

namespace tarvio::base {

QString removeAccents(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      out += c;
      continue;
    }
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    for (const QChar d : decomposed)
      if (d.category() != QChar::Mark_NonSpacing)
        out += d;
  }
  return out;
}

QByteArray toLatin1(const QString &text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text)
    out += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
  return out;
}

QString fromLatin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

QString digitsOnly(const QString &text) {
  QString out;
  for (const QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      out += c;
  return out;
}

} // namespace tarvio::base
