#pragma once

#include "base/DateTime.h"

#include <QDateTime>

namespace tarvio::platform {

// Where "now" comes from. The program reads the process clock; tests install a fixed one.
class Clock {
public:
  virtual ~Clock() = default;
  virtual QDateTime currentDateTime() const = 0;

  base::TDateTime Now() const { return base::fromQDateTime(currentDateTime()); }
  base::TDateTime Date() const { return base::DateOf(Now()); }
};

class SystemClock final : public Clock {
public:
  QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
};

// The clock every part of the program asks; the system clock unless a test installed another.
const Clock &processClock();

// Installs a clock for the lifetime of this object (tests).
class ScopedClock {
public:
  explicit ScopedClock(const Clock &clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock &) = delete;
  ScopedClock &operator=(const ScopedClock &) = delete;

private:
  const Clock *previous_;
};

} // namespace tarvio::platform
