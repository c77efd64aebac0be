#include "data/CharacterSet.h"

#include "data/DatabaseError.h"

#include <QHash>

#include <array>

namespace tarvio::data {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined keep their
// Latin-1 code points, as the Windows conversion functions do.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char windows1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
    if (kWindows1252High[i] == c)
      return static_cast<char>(0x80 + i);
  return '?';
}

} // namespace

CharacterSet CharacterSet::forName(const QString &firebirdName) {
  struct Known {
    Encoding encoding;
    short id; // RDB$CHARACTER_SET_ID
  };
  static const QHash<QString, Known> names = {
      {QStringLiteral("NONE"), {Encoding::Latin1, 0}},
      {QStringLiteral("ISO8859_1"), {Encoding::Latin1, 21}},
      {QStringLiteral("ISO88591"), {Encoding::Latin1, 21}},
      {QStringLiteral("LATIN1"), {Encoding::Latin1, 21}},
      {QStringLiteral("ANSI"), {Encoding::Latin1, 21}},
      {QStringLiteral("WIN1252"), {Encoding::Windows1252, 53}},
      {QStringLiteral("WIN_1252"), {Encoding::Windows1252, 53}},
      {QStringLiteral("UTF8"), {Encoding::Utf8, 4}},
      {QStringLiteral("UTF-8"), {Encoding::Utf8, 4}}};
  const auto it = names.find(firebirdName.trimmed().toUpper());
  if (it == names.end())
    throw EDatabaseError(QStringLiteral("Unsupported character set %1").arg(firebirdName));
  return CharacterSet(it->encoding, it->id);
}

QString CharacterSet::decode(const QByteArray &bytes) const {
  switch (encoding_) {
  case Encoding::Utf8:
    return QString::fromUtf8(bytes);
  case Encoding::Latin1:
    return QString::fromLatin1(bytes);
  case Encoding::Windows1252:
    break;
  }
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    text[i] = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
  return text;
}

QByteArray CharacterSet::encode(const QString &text) const {
  if (encoding_ == Encoding::Utf8)
    return text.toUtf8();
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // A character outside the basic plane is one "?", not one per surrogate.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    bytes += encoding_ == Encoding::Latin1 ? (c <= 0xFF ? static_cast<char>(c) : '?')
                                           : windows1252Byte(c);
  }
  return bytes;
}

} // namespace tarvio::data
