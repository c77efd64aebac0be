#pragma once

#include "base/DateTime.h"

#include <QString>
#include <cstdint>

namespace tarvio::nfe_engine {

enum class TTimeZoneModo : uint8_t {
  tzSistema, // the offset of the computer's own time zone at the moment written
  tzPorUF,   // the state's usual offset
  tzManual   // a fixed offset such as "-03:00"
};

// The UTC offset written after every date-time of the document ("±hh:mm").
class TTimeZoneConf {
public:
  TTimeZoneModo ModoDeteccao = TTimeZoneModo::tzSistema;

  // Validates and stores a fixed offset; throws EDFeException with the reason when malformed.
  void setTimeZoneStr(const QString &offset);
  const QString &TimeZoneStr() const { return timeZoneStr_; }

  // The offset for a wall-clock moment of the state `uf` (two letters).
  QString Offset(base::TDateTime momento, const QString &uf) const;

private:
  QString timeZoneStr_;
};

// "YYYY-MM-DDThh:nn:ss±hh:mm"; empty for the zero date.
QString DataHoraComFuso(base::TDateTime momento, const QString &offset);

} // namespace tarvio::nfe_engine
