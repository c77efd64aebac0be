/*
 * Converts a field value, held as one of five types, to what the field writer asks for: alert
 * text, whole number, fixed-point text, date or flag. Currency amounts are formatted from their
 * scaled integer, while the other numbers go through decimal text and the shared rounding
 * function. Conversions that can fail return false, but dates and flags fall back to 0 and false.
 */
#include "nfe_engine/ValorCampo.h"

#include "base/DecimalText.h"
#include "base/Exception.h"
#include "base/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace tarvio::nfe_engine {

namespace {

// Pads a rounded fixed-point text ("12.3", "-4") to exactly `casas` places.
QString fixarCasas(const std::string &rounded, int casas) {
  QString text = QString::fromStdString(rounded);
  if (casas == 0)
    return text;
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  const qsizetype have = dot < 0 ? 0 : text.size() - dot - 1;
  if (dot < 0)
    text += QLatin1Char('.');
  // For two places, "12.3" has one and gains a zero, while "-4" first gains the point and then two
  // zeros.
  text += QString(casas - have, QLatin1Char('0'));
  const bool zero = std::all_of(text.begin() + 1, text.end(), [](QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('.');
  });
  if (text.startsWith(QLatin1Char('-')) && zero)
    text.remove(0, 1); // a value rounded to nothing is written "0.00", not "-0.00"
  return text;
}

// Turns the rounding function's exception into false, leaving out as it was.
bool arredondar(const std::string &decimalText, int casas, QString &out) {
  try {
    out = fixarCasas(
        base::roundDecimalText(decimalText, casas, base::RoundingMode::HalfAwayFromZero), casas);
    return true;
  } catch (const base::Exception &) {
    return false;
  }
}

// A fixed-point amount straight from its integer: exact, and the common case of the writer, so
// its digits are laid out in place and the text is allocated once.
QString moedaComCasas(base::Currency valor, int casas) {
  constexpr int kCasasMoeda = 4;
  const bool negativo = valor.raw() < 0;
  // Negating as unsigned keeps the most negative 64-bit value from overflowing.
  uint64_t magnitude = negativo ? 0 - static_cast<uint64_t>(valor.raw()) : valor.raw();
  int escala = kCasasMoeda;
  for (; escala > casas; --escala)
    magnitude = escala == casas + 1 ? (magnitude + 5) / 10 : magnitude / 10;
  const bool comSinal = negativo && magnitude != 0; // "-0.00" is written "0.00"
  // sign, 20 digits, the point and the places (the field types ask for 10 at most)
  char digitos[64];
  // The cap keeps the text within the buffer: 40 places, a point, 20 digits and a sign take 62 of
  // its 64 characters.
  casas = std::min(casas, 40);
  char *fim = digitos + sizeof(digitos);
  // Characters are written from the end backwards, since the remainder yields the lowest digit
  // first. Zeros beyond the fourth place therefore come before the stored places.
  char *p = fim;
  for (int i = escala; i < casas; ++i)
    *--p = '0';
  for (int i = 0; i < escala; ++i, magnitude /= 10)
    *--p = static_cast<char>('0' + magnitude % 10);
  if (casas > 0)
    *--p = '.';
  // Runs at least once, so amounts below one keep their leading zero, as in "0.05".
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (comSinal)
    *--p = '-';
  return QString::fromLatin1(p, fim - p);
}

} // namespace

QString TValorCampo::texto() const {
  return std::visit(
      [](const auto &v) -> QString {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>)
          return v;
        else if constexpr (std::is_same_v<T, int64_t>)
          return base::IntToStr(v);
        else if constexpr (std::is_same_v<T, double>)
          return base::FloatToStr(v);
        else if constexpr (std::is_same_v<T, base::Currency>)
          return base::CurrToStr(v);
        else
          return v ? QStringLiteral("True") : QStringLiteral("False");
      },
      value_);
}

bool TValorCampo::inteiro(int64_t &out) const {
  if (const auto *i = std::get_if<int64_t>(&value_)) {
    out = *i;
    return true;
  }
  if (const auto *d = std::get_if<double>(&value_)) {
    // The limit stays just under the 64-bit maximum because llround has no defined result beyond
    // it.
    if (!std::isfinite(*d) || std::fabs(*d) > 9.2e18)
      return false;
    out = static_cast<int64_t>(std::llround(*d));
    return true;
  }
  if (const auto *c = std::get_if<base::Currency>(&value_)) {
    // Integer division drops the fraction, so a currency of 2.99 gives 2, whereas a double of 2.99
    // is rounded to 3 above.
    out = c->raw() / base::Currency::kScale;
    return true;
  }
  if (const auto *b = std::get_if<bool>(&value_)) {
    out = *b ? 1 : 0;
    return true;
  }
  bool ok = false;
  out = std::get<QString>(value_).trimmed().toLongLong(&ok);
  return ok;
}

bool TValorCampo::decimal(int casas, QString &out) const {
  if (const auto *c = std::get_if<base::Currency>(&value_)) {
    out = moedaComCasas(*c, casas);
    return true;
  }
  if (const auto *d = std::get_if<double>(&value_))
    return std::isfinite(*d) && arredondar(base::shortestDecimal(*d), casas, out);
  if (const auto *i = std::get_if<int64_t>(&value_))
    return arredondar(std::to_string(*i), casas, out);
  if (std::holds_alternative<bool>(value_))
    return false;
  QString text = std::get<QString>(value_).trimmed();
  // A decimal comma is accepted, but thousands separators are not removed.
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  return arredondar(text.toStdString(), casas, out);
}

// Text, currency and flags have no date reading here and give 0, as do infinity and NaN.
double TValorCampo::data() const {
  if (const auto *d = std::get_if<double>(&value_))
    return std::isfinite(*d) ? *d : 0.0;
  if (const auto *i = std::get_if<int64_t>(&value_))
    return static_cast<double>(*i);
  return 0.0;
}

bool TValorCampo::logico() const {
  if (const auto *b = std::get_if<bool>(&value_))
    return *b;
  int64_t n = 0;
  // Other types go through the whole-number conversion, so a double of 0.4 rounds to 0 and is
  // false, as is text that does not convert.
  return inteiro(n) && n != 0;
}

} // namespace tarvio::nfe_engine
