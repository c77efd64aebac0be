/*
 * Keeps one process-wide clock pointer that ScopedClock swaps and restores, so nested overrides
 * must end in the reverse order of their creation.
 */
#include "platform/Clock.h"

namespace tarvio::platform {

namespace {

const Clock *&installed() {
  static const SystemClock system;
  static const Clock *current = &system;
  return current;
}

} // namespace

const Clock &processClock() { return *installed(); }

ScopedClock::ScopedClock(const Clock &clock) : previous_(installed()) { installed() = &clock; }

ScopedClock::~ScopedClock() { installed() = previous_; }

} // namespace tarvio::platform
