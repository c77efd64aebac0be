/*
 * Keeps a timer's settings and calls the listener, if one is set, only when a value really
 * changes.
 */
#include "app/CycleTimer.h"

namespace tarvio::app {

void CycleTimer::setEnabled(bool enabled) {
  if (enabled == enabled_)
    return;
  enabled_ = enabled;
  changed();
}

void CycleTimer::setInterval(int intervalMs) {
  if (intervalMs == interval_)
    return;
  interval_ = intervalMs;
  changed();
}

void CycleTimer::changed() {
  if (listener_)
    listener_();
}

} // namespace tarvio::app
