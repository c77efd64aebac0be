#include "boleto/engine/CnabRecord.h"

#include "base/Exception.h"
#include "boleto/engine/BoletoText.h"

namespace tarvio::boleto {

CnabRecord &CnabRecord::num(const QString &digits, int width) {
  record_ += padLeft(digits, width, QLatin1Char('0'));
  return *this;
}

// A number is never cut or signed inside a numeric field: the bank would read another value.
CnabRecord &CnabRecord::num(int64_t number, int width) {
  const QString digits = QString::number(number);
  if (number < 0 || digits.size() > width)
    throw base::Exception(
        QStringLiteral("Valor %1 não cabe no campo numérico de %2 posições da remessa")
            .arg(digits)
            .arg(width));
  record_ += zeroFill(number, width);
  return *this;
}

CnabRecord &CnabRecord::alpha(const QString &text, int width) {
  record_ += padRight(text, width);
  return *this;
}

CnabRecord &CnabRecord::text(const QString &literal) {
  record_ += literal;
  return *this;
}

CnabRecord &CnabRecord::blanks(int width) {
  record_ += boleto::blanks(width);
  return *this;
}

CnabRecord &CnabRecord::zeros(int width) {
  record_ += boleto::zeros(width);
  return *this;
}

QString CnabRecord::upper() const { return upperSameLength(record_); }

} // namespace tarvio::boleto
