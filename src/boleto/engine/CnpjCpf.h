#pragma once

#include <QString>

// CPF (11 digits) and CNPJ (14 digits) of Brazilian taxpayers: check digits and printed forms.
namespace tarvio::boleto {

bool cpfValido(const QString &digits);
bool cnpjValido(const QString &digits);

// 123.456.789-01 and 12.345.678/0001-95; the digits must have the right length.
QString formatarCPF(const QString &digits);
QString formatarCNPJ(const QString &digits);

enum class TipoDocumentoFiscal { CPF, CNPJ };

// Validates the rightmost 11 (CPF) or 14 (CNPJ) digits of a number and returns its printed form.
// Throws Exception("CPF inválido: …") or Exception("CNPJ inválido: …").
QString validarEFormatar(const QString &digits, TipoDocumentoFiscal tipo);

} // namespace tarvio::boleto
