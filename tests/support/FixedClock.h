#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <utility>

namespace tarvio::testing {

// A clock that stands still until the test moves it; installed with platform::ScopedClock.
class FixedClock final : public platform::Clock {
public:
  explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
  QDateTime currentDateTime() const override { return at_; }
  void set(QDateTime at) { at_ = std::move(at); }
  void advanceSeconds(int seconds) { at_ = at_.addSecs(seconds); }

private:
  QDateTime at_;
};

} // namespace tarvio::testing
