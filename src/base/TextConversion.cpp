/*
 * Strips accents, converts text to and from two single-byte encodings, and filters digits. Both
 * encoders share one loop that handles surrogates and leaves the choice of byte to a function for
 * the encoding; decoding gives one character per byte.
 */
#include "base/TextConversion.h"

#include <algorithm>
#include <array>

namespace tarvio::base {

QString removeAccents(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      out += c;
      continue;
    }
    // Canonical decomposition splits "ç" into "c" and a combining cedilla, and the loop below
    // drops the mark. A combining mark that stands alone in the input is dropped too.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    for (const QChar d : decomposed)
      if (d.category() != QChar::Mark_NonSpacing)
        out += d;
  }
  return out;
}

namespace {

// Windows-1252 characters of the bytes 0x80-0x9F.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char latin1Byte(char16_t c) { return c <= 0xFF ? static_cast<char>(c) : '?'; }

char windows1252Byte(char16_t c) {
  // In these ranges the byte equals the code point; only 0x80-0x9F needs the table.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  // The position in the table is the offset from 0x80: the euro sign, at index 0, becomes byte
  // 0x80.
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
    if (kWindows1252High[i] == c)
      return static_cast<char>(0x80 + i);
  return '?';
}

template <typename ByteOf> QByteArray encodeSingleByte(const QString &text, ByteOf byteOf) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Steps over the second half of a pair while `c` keeps the first, so the pair yields one "?".
    // A lone half also yields one.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    bytes += c.isSurrogate() ? '?' : byteOf(c.unicode());
  }
  return bytes;
}

} // namespace

QByteArray toLatin1(const QString &text) { return encodeSingleByte(text, latin1Byte); }

QString fromLatin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

QByteArray toWindows1252(const QString &text) { return encodeSingleByte(text, windows1252Byte); }

QString fromWindows1252(const QByteArray &bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    text[i] = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
  return text;
}

QString digitsOnly(const QString &text) {
  const auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  // Text that is already all digits, or empty, is returned as it is, sharing its data instead of
  // building a copy.
  if (std::all_of(text.begin(), text.end(), digito))
    return text;
  QString out(text.size(), Qt::Uninitialized);
  const auto fim = std::copy_if(text.begin(), text.end(), out.begin(), digito);
  // The output was sized for the whole input, so it is cut to the characters actually copied.
  out.truncate(fim - out.begin());
  return out;
}

} // namespace tarvio::base
