#pragma once

#include "app/TimerBinding.h"

#include <functional>

namespace tarvio::app {

class EmissionCycle;

// Lets real timers drive the cycle: Timer1 runs a cycle (errors handled as the application
// does), Timer2 the pause countdown. afterCycle, when given, learns how each cycle ended.
class CycleDriver {
public:
  CycleDriver(EmissionCycle &cycle, std::function<void(bool ok)> afterCycle = {});

private:
  TimerBinding timer1_;
  TimerBinding timer2_;
};

} // namespace tarvio::app
