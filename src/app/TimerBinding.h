#pragma once

#include "app/CycleTimer.h"

#include <QTimer>
#include <functional>

namespace tarvio::app {

// Mirrors a CycleTimer onto a QTimer and calls the handler on each tick. As with the original
// timers, enabling starts a fresh interval and a new interval on a running timer restarts it.
class TimerBinding {
public:
  TimerBinding(CycleTimer &model, std::function<void()> handler);
  ~TimerBinding();
  TimerBinding(const TimerBinding &) = delete;
  TimerBinding &operator=(const TimerBinding &) = delete;

private:
  void follow();

  CycleTimer &model_;
  QTimer timer_;
};

} // namespace tarvio::app
