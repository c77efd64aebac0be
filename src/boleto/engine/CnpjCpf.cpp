#include "boleto/engine/CnpjCpf.h"

#include "base/Exception.h"
#include "boleto/engine/BoletoText.h"

namespace tarvio::boleto {

namespace {

// Modulo 11 over the first `count` digits with weights that start at `firstWeight` on the left,
// descend to 2 and, for CNPJ, restart at 9.
int modulo11Digit(const QString &digits, int count, int firstWeight) {
  int sum = 0;
  int weight = firstWeight;
  for (int i = 0; i < count; ++i) {
    sum += (digits[i].unicode() - '0') * weight;
    weight = weight == 2 ? 9 : weight - 1;
  }
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

bool allDigits(const QString &text, int length) {
  if (text.size() != length)
    return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

// A number made of one repeated digit passes the check digits but is never issued.
bool repeatedDigit(const QString &digits) { return digits.count(digits[0]) == digits.size(); }

} // namespace

bool cpfValido(const QString &digits) {
  if (!allDigits(digits, 11) || repeatedDigit(digits))
    return false;
  return modulo11Digit(digits, 9, 10) == digits[9].unicode() - '0' &&
         modulo11Digit(digits, 10, 11) == digits[10].unicode() - '0';
}

bool cnpjValido(const QString &digits) {
  if (!allDigits(digits, 14) || repeatedDigit(digits))
    return false;
  return modulo11Digit(digits, 12, 5) == digits[12].unicode() - '0' &&
         modulo11Digit(digits, 13, 6) == digits[13].unicode() - '0';
}

QString formatarCPF(const QString &d) {
  return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

QString formatarCNPJ(const QString &d) {
  return QStringLiteral("%1.%2.%3/%4-%5")
      .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString validarEFormatar(const QString &digits, TipoDocumentoFiscal tipo) {
  if (tipo == TipoDocumentoFiscal::CPF) {
    const QString cpf = zeroFill(digits.right(11), 11);
    if (!cpfValido(cpf))
      throw base::Exception(QStringLiteral("CPF inválido: ") + digits);
    return formatarCPF(cpf);
  }
  const QString cnpj = zeroFill(digits.right(14), 14);
  if (!cnpjValido(cnpj))
    throw base::Exception(QStringLiteral("CNPJ inválido: ") + digits);
  return formatarCNPJ(cnpj);
}

} // namespace tarvio::boleto
