/*
 * Rounds a double by writing it as its shortest decimal text, rounding that text and reading it
 * back; the two public functions differ only in how they treat an exact half.
 */
#include "base/Rounding.h"

#include "base/DecimalText.h"

#include <cstdlib>

namespace tarvio::base {

namespace {

double roundOnText(double value, int decimals, RoundingMode mode) {
  const std::string rounded = roundDecimalText(shortestDecimal(value), decimals, mode);
  return std::strtod(rounded.c_str(), nullptr);
}

} // namespace

double roundHalfAwayFromZero(double value, int decimals) {
  return roundOnText(value, decimals, RoundingMode::HalfAwayFromZero);
}

double RoundABNT(double value, int decimals) {
  return roundOnText(value, decimals, RoundingMode::HalfEven);
}

} // namespace tarvio::base
