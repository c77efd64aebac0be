/*
 * Appends fields to one growing record, each call returning the same object so that calls chain in
 * position order. Nothing checks the total length, so the widths passed by a layout must add up to
 * its record size.
 */
#include "boleto/engine/CnabRecord.h"

#include "base/Exception.h"
#include "boleto/engine/BoletoText.h"

#include <algorithm>
#include <cstdint>

namespace tarvio::boleto {

namespace {

// Zero counts as one digit. A negative number would also give 1, which is why num tests the sign
// first.
int digitos(int64_t number) {
  int n = 1;
  for (; number >= 10; number /= 10)
    ++n;
  return n;
}

} // namespace

CnabRecord &CnabRecord::num(const QString &digits, int width) {
  appendCampo(record_, digits, width, Alinhamento::Direita, QLatin1Char('0'));
  return *this;
}

// A number is never cut or signed inside a numeric field: the bank would read another value.
CnabRecord &CnabRecord::num(int64_t number, int width) {
  // For example, 12345 in a field of 4 has five digits and throws.
  if (number < 0 || digitos(number) > width)
    throw base::Exception(
        QStringLiteral("Valor %1 não cabe no campo numérico de %2 posições da remessa")
            .arg(number)
            .arg(width));
  appendZeroFill(record_, number, width);
  return *this;
}

CnabRecord &CnabRecord::alpha(const QString &text, int width) {
  appendCampo(record_, text, width, Alinhamento::Esquerda);
  return *this;
}

CnabRecord &CnabRecord::text(const QString &literal) {
  record_ += literal;
  return *this;
}

CnabRecord &CnabRecord::blanks(int width) {
  // A negative width adds nothing instead of shortening the record.
  record_.resize(record_.size() + std::max(width, 0), QLatin1Char(' '));
  return *this;
}

CnabRecord &CnabRecord::zeros(int width) {
  record_.resize(record_.size() + std::max(width, 0), QLatin1Char('0'));
  return *this;
}

QString CnabRecord::upper() {
  upperSameLengthInPlace(record_);
  return record_;
}

} // namespace tarvio::boleto
