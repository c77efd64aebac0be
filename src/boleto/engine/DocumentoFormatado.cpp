/*
 * Cuts a number to the length of its document type, zero-fills it, validates it and returns the
 * printed form.
 */
#include "boleto/engine/DocumentoFormatado.h"

#include "base/Exception.h"
#include "base/TaxpayerNumber.h"
#include "boleto/engine/BoletoText.h"

namespace tarvio::boleto {

QString validarEFormatar(const QString &digits, TipoDocumentoFiscal tipo) {
  if (tipo == TipoDocumentoFiscal::CPF) {
    // Filling comes before validation, so a CPF that lost its leading zeros when stored as a
    // number can still pass.
    const QString cpf = zeroFill(digits.right(11), 11);
    if (!base::isValidCpf(cpf))
      throw base::Exception(QStringLiteral("CPF inválido: ") + digits);
    return base::formatCpf(cpf);
  }
  const QString cnpj = zeroFill(digits.right(14), 14);
  if (!base::isValidCnpj(cnpj))
    throw base::Exception(QStringLiteral("CNPJ inválido: ") + digits);
  return base::formatCnpj(cnpj);
}

} // namespace tarvio::boleto
