/*
 * Connects a cycle's two timers to its handlers; the lambdas keep a reference to the cycle, which
 * must therefore outlive the driver.
 */
#include "app/CycleDriver.h"

#include "app/EmissionCycle.h"

namespace tarvio::app {

CycleDriver::CycleDriver(EmissionCycle &cycle, std::function<void(bool ok)> afterCycle)
    : timer1_(cycle.Timer1,
              [&cycle, afterCycle = std::move(afterCycle)] {
                const bool ok = cycle.runTimer1();
                if (afterCycle)
                  afterCycle(ok);
              }),
      timer2_(cycle.Timer2, [&cycle] { cycle.Timer2Timer(); }) {}

} // namespace tarvio::app
