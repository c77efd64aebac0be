/*
 * Takes the rightmost digits of a number, restores missing leading zeros, checks them and returns
 * the printed form.
 */
#include "boleto/engine/CnpjCpf.h"

#include "base/CnpjCpf.h"
#include "base/Exception.h"
#include "boleto/engine/BoletoText.h"

namespace tarvio::boleto {

QString validarEFormatar(const QString &digits, TipoDocumentoFiscal tipo) {
  if (tipo == TipoDocumentoFiscal::CPF) {
    // Both padded and shortened numbers work: "00012345678901" and "12345678901" yield the same
    // CPF candidate. The error text shows the number as received.
    const QString cpf = zeroFill(digits.right(11), 11);
    if (!base::cpfValido(cpf))
      throw base::Exception(QStringLiteral("CPF inválido: ") + digits);
    return base::formatarCPF(cpf);
  }
  const QString cnpj = zeroFill(digits.right(14), 14);
  if (!base::cnpjValido(cnpj))
    throw base::Exception(QStringLiteral("CNPJ inválido: ") + digits);
  return base::formatarCNPJ(cnpj);
}

} // namespace tarvio::boleto
