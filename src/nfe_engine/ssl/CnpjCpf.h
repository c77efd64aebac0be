#pragma once

#include <QString>

namespace tarvio::nfe_engine {

// The validator's complaint about a 14-digit CNPJ, empty when it is valid.
QString mensagemCNPJInvalido(const QString &digits);

} // namespace tarvio::nfe_engine
