#pragma once

#include <functional>

namespace tarvio::app {

// A timer as the cycle sees it: enabled or not, and its interval. It does not tick by itself; the
// window and the headless runner mirror it onto a QTimer, and tests call the handler directly.
class CycleTimer {
public:
  CycleTimer(int intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {}
  CycleTimer(const CycleTimer &) = delete;
  CycleTimer &operator=(const CycleTimer &) = delete;

  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_; }
  void setEnabled(bool enabled);
  void setInterval(int intervalMs);

  // Told after every change that the real timer has to follow.
  void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
  void changed();

  int interval_;
  bool enabled_;
  std::function<void()> listener_;
};

} // namespace tarvio::app
