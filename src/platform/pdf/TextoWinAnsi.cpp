#include "platform/pdf/TextoWinAnsi.h"

#include <QString>
#include <algorithm>
#include <array>

namespace tarvio::platform::pdf {

namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F: the Unicode code point of each of
// those bytes, 0 where the byte is unassigned.
constexpr std::array<char16_t, 32> kBloco80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

char byteWinAnsi(char16_t c) {
  if (c == u'\n')
    return '\n';
  if (c == u'\r' || c == u'\t')
    return ' ';
  if (c < 0x20 || (c >= 0x7F && c < 0xA0))
    return '?';
  if (c < 0x100)
    return static_cast<char>(c);
  const auto it = std::find(kBloco80.begin(), kBloco80.end(), c);
  return it == kBloco80.end() ? '?' : static_cast<char>(0x80 + (it - kBloco80.begin()));
}

// Combining marks start at U+0300; below it every character is already composed.
bool precisaCompor(QStringView texto) {
  return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() >= 0x300; });
}

} // namespace

QByteArray paraWinAnsi(QStringView texto) {
  const QString composto =
      precisaCompor(texto) ? texto.toString().normalized(QString::NormalizationForm_C) : QString();
  const QStringView fonte = composto.isNull() ? texto : QStringView(composto);
  QByteArray bytes(fonte.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < fonte.size(); ++i)
    bytes[i] = byteWinAnsi(fonte[i].unicode());
  return bytes;
}

} // namespace tarvio::platform::pdf
