#pragma once

namespace tarvio::base {

// Both roundings work on the shortest decimal text of the value, so 2.675 rounds as written.

// Halves away from zero: 12.345 -> 12.35, -0.125 -> -0.13 at 2 places.
double roundHalfAwayFromZero(double value, int decimals);

// ABNT NBR 5891: a dropped part above half rounds up, below half down; exactly half rounds to
// the even last digit (1.2250 -> 1.22, 1.2350 -> 1.24, 1.22501 -> 1.23 at 2 places).
double RoundABNT(double value, int decimals);

} // namespace tarvio::base
