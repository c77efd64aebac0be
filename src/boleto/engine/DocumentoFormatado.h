#pragma once

#include <QString>

namespace tarvio::boleto {

enum class TipoDocumentoFiscal { CPF, CNPJ };

// Validates the rightmost 11 (CPF) or 14 (CNPJ) digits of a number and returns its printed form.
// Throws Exception("CPF inválido: …") or Exception("CNPJ inválido: …").
QString validarEFormatar(const QString &digits, TipoDocumentoFiscal tipo);

} // namespace tarvio::boleto
