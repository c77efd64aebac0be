#pragma once

#include <QString>
#include <cstdint>

namespace tarvio::boleto {

// Builds one fixed-width remittance record field by field, left to right, so that a layout
// reads as its table of positions. "N" fields are right-aligned and zero-filled, "X" fields
// left-aligned and blank-filled; both cut a longer text to its first characters. A number that
// is negative or wider than its field throws instead. Fields are written straight into the one
// record buffer, reserved once, without a text of their own.
class CnabRecord {
public:
  // Room for a record of `largura` characters (a barcode's free field is one of 25).
  explicit CnabRecord(int largura = 400) { record_.reserve(largura); }

  CnabRecord &num(const QString &digits, int width);
  CnabRecord &num(int64_t number, int width);
  CnabRecord &alpha(const QString &text, int width);
  CnabRecord &text(const QString &literal);
  CnabRecord &blanks(int width);
  CnabRecord &zeros(int width);

  const QString &str() const { return record_; }
  // Turns the record to upper case, still of the same length, and gives it.
  QString upper();

private:
  QString record_;
};

} // namespace tarvio::boleto
