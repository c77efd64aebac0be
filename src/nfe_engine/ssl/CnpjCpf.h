#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// The Receita Federal's modulo-11 check digits; the argument must be the digits alone.
bool cnpjValido(const QString &digits);
bool cpfValido(const QString &digits);

// The validator's complaint about a 14-digit CNPJ, empty when it is valid.
QString mensagemCNPJInvalido(const QString &digits);

} // namespace tarvio::nfe_engine
