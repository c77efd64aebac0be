#pragma once

#include <atomic>

namespace tarvio::app {

// "Stop at the next safe point": set by a termination signal (or a test), read by the cycle and
// by every loop over sales or orders between one row and the next. A row in hand is always
// finished (transmission and recording belong together); the rows after it stay untouched.
class StopToken {
public:
  bool requested() const { return requested_.load(std::memory_order_relaxed); }
  // Safe to call from a signal handler: one lock-free store.
  void request() { requested_.store(true, std::memory_order_relaxed); }

  // A token nobody ever sets, for a cycle that no signal stops.
  static const StopToken &never() {
    static const StopToken token;
    return token;
  }

private:
  std::atomic_bool requested_{false};
  static_assert(std::atomic_bool::is_always_lock_free);
};

} // namespace tarvio::app
