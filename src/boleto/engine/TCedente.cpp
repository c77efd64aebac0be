/*
 * Normalises the beneficiary's agency, account and CNPJ/CPF as they are assigned, using the bank's
 * field sizes at that moment, so the bank must be chosen first.
 */
#include "boleto/engine/TCedente.h"

#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/DocumentoFormatado.h"
#include "boleto/engine/TMotorBoleto.h"

namespace tarvio::boleto {

namespace {

// The value zero-filled to `width` when it reads as a non-zero integer, else the value itself.
QString paddedNumber(const QString &value, int width) {
  bool ok = false;
  const qlonglong number = value.trimmed().toLongLong(&ok);
  if (!ok || number == 0 || width <= 0)
    return value;
  // With width 4, "123" becomes "0123", while "12-3" has already been returned untouched.
  return zeroFill(number, width);
}

} // namespace

void TCedente::setAgencia(const QString &value) {
  agencia_ = paddedNumber(value, owner_->Banco.TamanhoAgencia());
}

void TCedente::setConta(const QString &value) {
  conta_ = paddedNumber(value, owner_->Banco.TamanhoConta());
}

void TCedente::setCNPJCPF(const QString &value) {
  const QString digits = base::digitsOnly(value);
  if (digits.isEmpty()) {
    cnpjcpf_.clear();
    return;
  }
  // Eleven digits are taken as a CPF even when TipoInscricao says pJuridica; a failed validation
  // leaves the stored number unchanged.
  const bool cpf = TipoInscricao == TPessoa::pFisica || digits.size() == 11;
  cnpjcpf_ = validarEFormatar(digits, cpf ? TipoDocumentoFiscal::CPF : TipoDocumentoFiscal::CNPJ);
}

} // namespace tarvio::boleto
