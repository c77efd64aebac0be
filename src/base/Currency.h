#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace tarvio::base {

// Fixed point money: the value times 10000 in 64 bits. Conversions round half to even at the
// fourth place; sums are exact and products are rounded once. A result outside 64 bits throws
// Exception("Valor monetário fora do limite") instead of wrapping round to a wrong amount.
class Currency {
public:
  constexpr Currency() = default;

  static constexpr Currency fromRaw(int64_t raw) { return Currency(raw); }
  static Currency fromDouble(double value);
  // Decimal text with "." or "," as separator and no thousands separator ("1234,56", "-0.5").
  static Currency fromText(const QString &text);
  static Currency fromInt(int64_t units);

  constexpr int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / kScale; }
  // Fixed-point text with "." and exactly four places ("1234.5600").
  QString toPlainText() const;
  // Value in hundredths (centavos), rounded half to even, as barcodes and remittance files want it.
  int64_t cents() const;
  bool isZero() const { return raw_ == 0; }

  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator-() const;
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  Currency &operator+=(Currency o) { return *this = *this + o; }
  Currency &operator-=(Currency o) { return *this = *this - o; }
  auto operator<=>(const Currency &) const = default;

  static constexpr int64_t kScale = 10000;

private:
  constexpr explicit Currency(int64_t raw) : raw_(raw) {}
  int64_t raw_ = 0;
};

} // namespace tarvio::base
