#pragma once

#include "base/Currency.h"

#include <QString>
#include <cstdint>
#include <variant>

namespace tarvio::nfe_engine {

// A value handed to the field writer; the field type decides how it is read. Dates travel as
// their day count (double).
class TValorCampo {
public:
  TValorCampo(const QString &text) : value_(text) {}
  TValorCampo(const char *text) : value_(QString::fromUtf8(text)) {}
  TValorCampo(int number) : value_(static_cast<int64_t>(number)) {}
  TValorCampo(int64_t number) : value_(number) {}
  TValorCampo(double number) : value_(number) {}
  TValorCampo(base::Currency amount) : value_(amount) {}
  TValorCampo(bool flag) : value_(flag) {}

  // The value as text the way the alert lines show it.
  QString texto() const;
  // Whole number; false when the value does not convert.
  bool inteiro(int64_t &out) const;
  // Fixed-point text rounded half away from zero to `casas` places; false when not a number.
  bool decimal(int casas, QString &out) const;
  // Day count of a date or date-time; 0 when the value is not a number.
  double data() const;
  bool logico() const;

private:
  std::variant<QString, int64_t, double, base::Currency, bool> value_;
};

} // namespace tarvio::nfe_engine
