/*
 * Computes in 128 bits, where a sum or product of two 64-bit values cannot overflow, and narrows
 * the result through checked(). Doubles and text take another path, through decimal digits and
 * scaledInteger().
 */
#include "base/Currency.h"

#include "base/DecimalText.h"
#include "base/Exception.h"

namespace tarvio::base {

namespace {

[[noreturn]] void foraDoLimite() {
  throw Exception(QStringLiteral("Valor monetário fora do limite"));
}

int64_t checked(__int128 value) {
  if (value > INT64_MAX || value < INT64_MIN)
    foraDoLimite();
  return static_cast<int64_t>(value);
}

// Quotient of a / b rounded half to even.
int64_t divideHalfEven(__int128 a, __int128 b) {
  if (b == 0)
    throw Exception(QStringLiteral("Division by zero"));
  if (b < 0) {
    a = -a;
    b = -b;
  }
  __int128 q = a / b;
  __int128 r = a % b;
  // Division truncates toward zero, so a negative remainder is shifted to make q the floor. For
  // -150 / 100, q = -1 and r = -50 become -2 and 50: a tie with q even, so the result is -2. For
  // 150 / 100 the tie finds q = 1, odd, and gives 2.
  if (r < 0) {
    r += b;
    --q;
  }
  const __int128 twice = 2 * r;
  if (twice > b || (twice == b && (q % 2 != 0)))
    ++q;
  return checked(q);
}

} // namespace

Currency Currency::fromInt(int64_t units) {
  return Currency(checked(static_cast<__int128>(units) * kScale));
}

Currency Currency::operator+(Currency o) const {
  return Currency(checked(static_cast<__int128>(raw_) + o.raw_));
}

Currency Currency::operator-(Currency o) const {
  return Currency(checked(static_cast<__int128>(raw_) - o.raw_));
}

// Widened first because the lowest 64-bit value has no positive counterpart; negating it throws.
Currency Currency::operator-() const { return Currency(checked(-static_cast<__int128>(raw_))); }

Currency Currency::fromDouble(double value) {
  // Rounds the shortest decimal form, not the binary value: 1.00015 counts as an exact tie and
  // becomes raw 10002.
  return Currency(scaledInteger(shortestDecimal(value), 4, RoundingMode::HalfEven));
}

Currency Currency::fromText(const QString &text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  // With commas turned into dots, "1.234,56" holds two and is refused.
  if (t.count(QLatin1Char('.')) > 1)
    throw Exception(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return Currency(scaledInteger(t.toStdString(), 4, RoundingMode::HalfEven));
}

QString Currency::toPlainText() const {
  // The sign is kept apart because raw -5000 has a whole part of 0, which would lose it; the
  // result is "-0.5000".
  const bool negative = raw_ < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
  return QStringLiteral("%1%2.%3")
      .arg(negative ? QStringLiteral("-") : QString())
      .arg(magnitude / kScale)
      .arg(magnitude % kScale, 4, 10, QLatin1Char('0'));
}

int64_t Currency::cents() const { return divideHalfEven(raw_, 100); }

Currency Currency::operator*(Currency o) const {
  // The raw product carries the scale twice, so one is divided out: 15000 * 20000 / 10000 = 30000,
  // that is 1.5 * 2 = 3.
  return Currency(divideHalfEven(static_cast<__int128>(raw_) * o.raw_, kScale));
}

Currency Currency::operator/(Currency o) const {
  return Currency(divideHalfEven(static_cast<__int128>(raw_) * kScale, o.raw_));
}

} // namespace tarvio::base
