/*
 * Builds the fixed-width text of remittance records. The padding and number helpers end in
 * appendCampo, which cuts or fills to the requested width and replaces what a field cannot carry;
 * text beyond Latin-1 goes through textoDeCampo first. Number, date and upper-case helpers sit
 * beside it and prepare values whose length the record can rely on.
 */
#include "boleto/engine/BoletoText.h"

#include "base/DecimalText.h"
#include "base/FormatSettings.h"
#include "base/TextConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace tarvio::boleto {

namespace {

bool emLatin1(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Covers both control ranges and the delete character; 0xA0, the no-break space, is left as it is.
bool controle(char16_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0); }

} // namespace

// With width 5, right alignment and "0" as fill, "AB" gives "000AB"; "ABCDEFG" gives "ABCDE" under
// either alignment. The text must not be a view into `out`, since growing it may move its buffer.
void appendCampo(QString &out, QStringView text, int width, Alinhamento alinhamento, QChar fill) {
  if (width <= 0)
    return;
  // Latin-1 text is already composed (no Latin-1 character decomposes), so cleaning it only turns
  // control characters into blanks, done as it is copied; other text takes the general cleaning.
  const bool latin1 = emLatin1(text);
  const QString limpo = latin1 ? QString() : textoDeCampo(text.toString());
  const QStringView campo = latin1 ? text : QStringView(limpo);
  const qsizetype n = std::min<qsizetype>(campo.size(), width);
  const qsizetype inicio = out.size();
  // Grown once to the final size; the pointer is taken afterwards because resizing may move the
  // data.
  out.resize(inicio + width);
  char16_t *destino = reinterpret_cast<char16_t *>(out.data()) + inicio;
  const char16_t preenchimento = fill.unicode();
  if (alinhamento == Alinhamento::Direita)
    destino = std::fill_n(destino, width - n, preenchimento);
  for (const QChar c : campo.first(n))
    *destino++ = controle(c.unicode()) ? u' ' : c.unicode();
  if (alinhamento == Alinhamento::Esquerda)
    std::fill_n(destino, width - n, preenchimento);
}

QString padRight(const QString &text, int width, QChar fill) {
  QString out;
  appendCampo(out, text, width, Alinhamento::Esquerda, fill);
  return out;
}

QString padLeft(const QString &text, int width, QChar fill) {
  QString out;
  appendCampo(out, text, width, Alinhamento::Direita, fill);
  return out;
}

void appendZeroFill(QString &out, int64_t number, int width) {
  // The decimal text of the number, as QString::number writes it, built backwards.
  char16_t texto[21];
  // Twenty characters are enough for the longest value, 19 digits and a minus sign.
  char16_t *inicio = std::end(texto);
  // Negating in unsigned arithmetic also handles the smallest int64_t, whose positive does not fit
  // the signed type. The first loop condition makes zero write one "0".
  for (uint64_t v = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
       inicio == std::end(texto) || v != 0; v /= 10)
    *--inicio = static_cast<char16_t>(u'0' + v % 10);
  if (number < 0)
    *--inicio = u'-';
  // The sign counts as ordinary text, so -5 in width 4 gives "00-5".
  appendCampo(out, QStringView(inicio, std::end(texto)), width, Alinhamento::Direita,
              QLatin1Char('0'));
}

QString zeroFill(int64_t number, int width) {
  QString out;
  appendZeroFill(out, number, width);
  return out;
}

QString zeroFill(const QString &digits, int width) {
  return padLeft(digits, width, QLatin1Char('0'));
}

QString blanks(int width) { return QString(std::max(width, 0), QLatin1Char(' ')); }

QString zeros(int width) { return QString(std::max(width, 0), QLatin1Char('0')); }

// Working on the shortest decimal text avoids binary noise: 1.015 scales to exactly 101.5 and
// gives 102, whereas the stored double lies slightly off that half.
int64_t scaledRounded(double value, int decimals) {
  return base::scaledInteger(base::shortestDecimal(value), decimals, base::RoundingMode::HalfEven);
}

QString dateText(base::TDateTime date, const QString &format) {
  return base::FormatDateTime(format, date);
}

QString dateOrZeros(base::TDateTime date, const QString &format) {
  return date > 0 ? dateText(date, format) : zeros(static_cast<int>(format.size()));
}

// The time of day is dropped before subtracting, so 10.9 to 11.1 is one day. The result is
// negative when `to` is earlier.
int daysBetween(base::TDateTime from, base::TDateTime to) {
  return static_cast<int>(std::trunc(to) - std::trunc(from));
}

namespace {

// The unaccented form is used only if it is a single Latin-1 character, which keeps one character
// out for each one in.
QChar caractereDeCampo(QChar c) {
  const char16_t u = c.unicode();
  if (controle(u))
    return QLatin1Char(' ');
  if (u <= 0xFF)
    return c;
  const QString semAcento = base::removeAccents(QString(c));
  return semAcento.size() == 1 && semAcento[0].unicode() <= 0xFF ? semAcento[0] : QLatin1Char('?');
}

} // namespace

QString textoDeCampo(const QString &text) {
  const bool simples = std::none_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() > 0xFF || controle(c.unicode());
  });
  if (simples)
    return text;
  // Latin-1 text needs no composition: no Latin-1 character decomposes.
  const QString composto = emLatin1(text) ? text : text.normalized(QString::NormalizationForm_C);
  QString out;
  out.reserve(composto.size());
  for (qsizetype i = 0; i < composto.size(); ++i) {
    const QChar c = composto[i];
    // A character outside the basic plane (an emoji) is one "?", not one per half.
    if (c.isHighSurrogate() && i + 1 < composto.size() && composto[i + 1].isLowSurrogate())
      ++i;
    // A surrogate without its partner also becomes one "?".
    out += c.isSurrogate() ? QLatin1Char('?') : caractereDeCampo(c);
  }
  return out;
}

void upperSameLengthInPlace(QString &text) {
  // The upper case of each Latin-1 character, looked up once ("ÿ" goes beyond Latin-1).
  static const std::array<char16_t, 256> latin1 = [] {
    std::array<char16_t, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[c] = QChar(char16_t(c)).toUpper().unicode();
    return t;
  }();
  // The non-const data() detaches a shared string, so the copy made by upperSameLength leaves its
  // source unchanged.
  for (char16_t *c = reinterpret_cast<char16_t *>(text.data()), *fim = c + text.size(); c != fim;
       ++c)
    *c = *c <= 0xFF ? latin1[*c] : QChar(*c).toUpper().unicode();
}

QString upperSameLength(const QString &text) {
  QString out = text;
  upperSameLengthInPlace(out);
  return out;
}

} // namespace tarvio::boleto
