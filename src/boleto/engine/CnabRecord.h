#pragma once

#include <QString>
#include <cstdint>

namespace tarvio::boleto {

// Builds one fixed-width remittance record field by field, left to right, so that a layout
// reads as its table of positions. "N" fields are right-aligned and zero-filled, "X" fields
// left-aligned and blank-filled; both cut a longer text to its first characters. A number that
// is negative or wider than its field throws instead.
class CnabRecord {
public:
  CnabRecord() { record_.reserve(400); }

  CnabRecord &num(const QString &digits, int width);
  CnabRecord &num(int64_t number, int width);
  CnabRecord &alpha(const QString &text, int width);
  CnabRecord &text(const QString &literal);
  CnabRecord &blanks(int width);
  CnabRecord &zeros(int width);

  const QString &str() const { return record_; }
  // The record in upper case, still of the same length.
  QString upper() const;

private:
  QString record_;
};

} // namespace tarvio::boleto
