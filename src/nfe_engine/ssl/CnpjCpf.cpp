#include "nfe_engine/ssl/CnpjCpf.h"

#include <vector>

namespace tarvio::nfe_engine {

namespace {

// Weighted sum modulo 11 of the leading digits; a remainder below 2 gives the digit 0.
QChar checkDigit(const QString &digits, qsizetype count, const std::vector<int> &weights) {
  int sum = 0;
  for (qsizetype i = 0; i < count; ++i)
    sum += digits.at(i).digitValue() * weights.at(static_cast<std::size_t>(i));
  const int remainder = sum % 11;
  return QChar(u'0' + (remainder < 2 ? 0 : 11 - remainder));
}

bool allDigits(const QString &text) {
  for (const QChar c : text)
    if (c < u'0' || c > u'9')
      return false;
  return true;
}

// Numbers of one repeated digit pass the check digits but are never issued.
bool repeatedDigit(const QString &digits) { return digits.count(digits.front()) == digits.size(); }

bool checkDigitsMatch(const QString &digits, const std::vector<int> &first,
                      const std::vector<int> &second) {
  const qsizetype base = digits.size() - 2;
  return checkDigit(digits, base, first) == digits.at(base) &&
         checkDigit(digits, base + 1, second) == digits.at(base + 1);
}

} // namespace

bool cnpjValido(const QString &digits) {
  if (digits.size() != 14 || !allDigits(digits) || repeatedDigit(digits))
    return false;
  return checkDigitsMatch(digits, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                          {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool cpfValido(const QString &digits) {
  if (digits.size() != 11 || !allDigits(digits) || repeatedDigit(digits))
    return false;
  return checkDigitsMatch(digits, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

QString mensagemCNPJInvalido(const QString &digits) {
  if (cnpjValido(digits))
    return {};
  return QStringLiteral("CNPJ ") + digits +
         QStringLiteral(" inválido: dígitos verificadores não conferem");
}

} // namespace tarvio::nfe_engine
