/*
 * Turns the check-digit test of a CNPJ into message text that quotes the digits given.
 */
#include "nfe_engine/ssl/CnpjCpf.h"

#include "base/CnpjCpf.h"

namespace tarvio::nfe_engine {

QString mensagemCNPJInvalido(const QString &digits) {
  if (base::cnpjValido(digits))
    return {};
  return QStringLiteral("CNPJ ") + digits +
         QStringLiteral(" inválido: dígitos verificadores não conferem");
}

} // namespace tarvio::nfe_engine
