/*
 * Reads decimal text into scaled 128-bit integers, so amounts can be multiplied and compared
 * without binary rounding.
 */
#include "DecimalValue.h"

namespace sefazsim {
namespace {

// More digits than the layout ever writes (15 before the point, 10 after) would overflow.
constexpr size_t maximumDigits = 30;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// An exponent of zero or less gives 1.
Scaled powerOfTen(int exponent) {
  Scaled value = 1;
  for (int i = 0; i < exponent; ++i)
    value *= 10;
  return value;
}

std::optional<Scaled> decimalValue(std::string_view text, int scale) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative)
    text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Refuses ".5", "5." and text with more decimals than scale; nothing is rounded.
  if (whole.empty() || fraction.size() > static_cast<size_t>(scale) ||
      (point != std::string_view::npos && fraction.empty()) ||
      whole.size() + fraction.size() > maximumDigits)
    return std::nullopt;
  Scaled value = 0;
  for (const std::string_view digits : {whole, fraction})
    for (const char c : digits) {
      if (!isDigit(c))
        return std::nullopt;
      value = value * 10 + (c - '0');
    }
  // Fills up the missing decimals: "0.50" at scale 4 reads as 50, has two decimals, and becomes 50
  // × 100 = 5000.
  value *= powerOfTen(scale - static_cast<int>(fraction.size()));
  return negative ? -value : value;
}

} // namespace sefazsim
