#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace tarvio::base {

enum class RoundingMode {
  HalfAwayFromZero, // a half goes away from zero: 2.345 -> 2.35, -2.345 -> -2.35
  HalfEven          // a half goes to the even digit (banker's rounding, ABNT NBR 5891)
};

// The shortest fixed-point text that reads back as the same double, with "." as separator
// ("1234.56", "0.1", "-3"). Rounding a double "on its decimal text" starts from this text, so
// 2.675 (stored as 2.67499999...) is treated as the 2.675 the user typed.
std::string shortestDecimal(double value);

// Rounds a fixed-point text ("-12.3456", "." as separator) to `decimals` places; the result has
// no more than `decimals` places and no trailing dot. Throws Exception on malformed text.
std::string roundDecimalText(const std::string &text, int decimals, RoundingMode mode);

// A fixed-point text scaled by 10^decimals into an integer, rounding the remaining places;
// "12.345" at 2 places with HalfEven gives 1234. Throws Exception on malformed text or overflow.
int64_t scaledInteger(const std::string &text, int decimals, RoundingMode mode);

} // namespace tarvio::base
