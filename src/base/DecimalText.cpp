/*
 * Rounds decimal numbers digit by digit on their text, so no binary error enters. splitDecimal()
 * checks and splits the input, and roundedDigits() returns the digits of the value scaled by
 * 10^decimals; the public functions then put the point back or build an integer. The sign is set
 * aside until the end, so rounding sees magnitudes only. The number of decimals must not be
 * negative.
 */
#include "base/DecimalText.h"

#include "base/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarvio::base {

namespace {

struct Parts {
  bool negative = false;
  std::string integer;  // at least one digit
  std::string fraction; // possibly empty
};

// Either side of the point may be missing: ".5" and "5." are accepted, while a lone sign or ".",
// spaces, exponents and a second point throw.
Parts splitDecimal(const std::string &text) {
  Parts p;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    p.negative = text[i] == '-';
    ++i;
  }
  const std::size_t dot = text.find('.', i);
  p.integer = text.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
  if (dot != std::string::npos)
    p.fraction = text.substr(dot + 1);
  auto allDigits = [](const std::string &s) {
    for (char c : s)
      if (c < '0' || c > '9')
        return false;
    return true;
  };
  if ((p.integer.empty() && p.fraction.empty()) || !allDigits(p.integer) || !allDigits(p.fraction))
    throw Exception(QStringLiteral("'%1' is not a valid floating point value")
                        .arg(QString::fromStdString(text)));
  if (p.integer.empty())
    p.integer = "0";
  return p;
}

// The first dropped digit decides unless it is 5. In half-even mode any later non-zero digit means
// more than half; an exact tie rounds up only after an odd digit, so at two places 0.125 stays
// 0.12 and 0.135 becomes 0.14.
bool roundsUp(const std::string &kept, char next, const std::string &rest, RoundingMode mode) {
  if (next > '5')
    return true;
  if (next < '5')
    return false;
  if (mode == RoundingMode::HalfAwayFromZero)
    return true;
  if (rest.find_first_not_of('0') != std::string::npos)
    return true;
  const char last = kept.empty() ? '0' : kept.back();
  return (last - '0') % 2 == 1;
}

// Adds one unit in the last place of a digit string.
void incrementDigits(std::string &digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // Reached only when every digit was 9: "999" has become "000" and now turns into "1000".
  digits.insert(digits.begin(), '1');
}

// Digits of the value scaled by 10^decimals, rounded; sign separate.
std::string roundedDigits(const Parts &p, int decimals, RoundingMode mode) {
  std::string frac = p.fraction;
  std::string kept = p.integer;
  // A short fraction is padded and needs no rounding: "1.5" at four places gives "15000".
  if (static_cast<int>(frac.size()) <= decimals) {
    kept += frac + std::string(decimals - frac.size(), '0');
    return kept;
  }
  kept += frac.substr(0, decimals);
  const char next = frac[decimals];
  const std::string rest = frac.substr(decimals + 1);
  if (roundsUp(kept, next, rest, mode))
    incrementDigits(kept);
  return kept;
}

} // namespace

std::string shortestDecimal(double value) {
  if (!std::isfinite(value))
    throw Exception(QStringLiteral("Invalid floating point operation"));
  // Fixed notation of the largest doubles takes over 300 digits, and the smallest need a similar
  // number after the point.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  if (s == "-0")
    s = "0";
  return s;
}

std::string roundDecimalText(const std::string &text, int decimals, RoundingMode mode) {
  const Parts p = splitDecimal(text);
  std::string digits = roundedDigits(p, decimals, mode);
  // The integer part has at least one digit, so digits is longer than decimals and this piece is
  // not empty.
  std::string integer = digits.substr(0, digits.size() - decimals);
  std::string fraction = digits.substr(digits.size() - decimals);
  // Strips leading zeros but keeps one digit: for "000" the search finds nothing and the minimum
  // leaves "0".
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  std::string out = integer;
  if (!fraction.empty())
    out += "." + fraction;
  // A value rounded to zero loses its sign: "-0.004" at two places gives "0".
  if (p.negative && out.find_first_not_of("0.") != std::string::npos)
    out.insert(out.begin(), '-');
  return out;
}

int64_t scaledInteger(const std::string &text, int decimals, RoundingMode mode) {
  const Parts p = splitDecimal(text);
  const std::string digits = roundedDigits(p, decimals, mode);
  uint64_t magnitude = 0;
  for (char c : digits) {
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap without notice.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10)
      throw Exception(QStringLiteral("Arithmetic overflow"));
    magnitude = magnitude * 10 + d;
  }
  // The same limit holds for both signs, so negating v below cannot overflow.
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    throw Exception(QStringLiteral("Arithmetic overflow"));
  const auto v = static_cast<int64_t>(magnitude);
  return p.negative ? -v : v;
}

} // namespace tarvio::base
