#pragma once

#include <QString>

// CPF (11 digits) and CNPJ (14 digits) of Brazilian taxpayers: check digits and printed forms.
namespace tarvio::base {

// The Receita Federal's modulo-11 check digits; the argument must be the digits alone. A number
// made of one repeated digit passes the check digits but is never issued, so it is refused.
bool isValidCpf(const QString &digits);
bool isValidCnpj(const QString &digits);

// 123.456.789-01 and 12.345.678/0001-95; the digits must have the right length.
QString formatCpf(const QString &digits);
QString formatCnpj(const QString &digits);

} // namespace tarvio::base
