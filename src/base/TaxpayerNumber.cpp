/*
 * Validates CPF and CNPJ numbers and lays them out for print. Both validations share the same
 * steps and differ only in length and first weight; the cheap tests on length and characters come
 * first because the later steps index into the text.
 */
#include "base/TaxpayerNumber.h"

namespace tarvio::base {

namespace {

// Modulo 11 over the first `count` digits with weights that start at `firstWeight` on the left,
// descend to 2 and, for CNPJ, restart at 9; a remainder below 2 gives the digit 0.
int modulo11Digit(const QString &digits, int count, int firstWeight) {
  int sum = 0;
  int weight = firstWeight;
  for (int i = 0; i < count; ++i) {
    sum += (digits[i].unicode() - '0') * weight;
    // CPF weights run from 10 or 11 down to 2 and end there. The 12 CNPJ digits get 5, 4, 3, 2,
    // then 9 down to 2.
    weight = weight == 2 ? 9 : weight - 1;
  }
  const int rest = sum % 11;
  // Remainders 0 and 1 would give 11 and 10, which don't fit in one digit. A sum of 162 leaves 8
  // and gives 3.
  return rest < 2 ? 0 : 11 - rest;
}

bool allDigits(const QString &text, int length) {
  if (text.size() != length)
    return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

// Reads the first character, so the text must not be empty; callers run allDigits before it.
bool repeatedDigit(const QString &digits) { return digits.count(digits[0]) == digits.size(); }

// The second check digit also covers the first, so it takes one more digit and starts one weight
// higher.
bool checkDigitsMatch(const QString &digits, int firstWeight) {
  const int base = static_cast<int>(digits.size()) - 2;
  return modulo11Digit(digits, base, firstWeight) == digits[base].unicode() - '0' &&
         modulo11Digit(digits, base + 1, firstWeight + 1) == digits[base + 1].unicode() - '0';
}

} // namespace

bool isValidCpf(const QString &digits) {
  return allDigits(digits, 11) && !repeatedDigit(digits) && checkDigitsMatch(digits, 10);
}

bool isValidCnpj(const QString &digits) {
  return allDigits(digits, 14) && !repeatedDigit(digits) && checkDigitsMatch(digits, 5);
}

QString formatCpf(const QString &d) {
  return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString formatCnpj(const QString &d) {
  return QStringLiteral("%1.%2.%3/%4-%5")
      .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

} // namespace tarvio::base
