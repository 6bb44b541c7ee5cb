/*
 * Runs routines in a chain, each returning its successor, and ticks the run-time through delays.
 */
#include "core/routines.h"

namespace kt {

void runProgram(Program& p) {
  Continue next = STARTUP(p);
  for (;;) {
    if (p.onContinue) p.onContinue(p, next.at);
    next = next.at(p);
  }
}

void delay(Program& p, float n) {
  countLoop(p.v.T, 0.0f, n, 1.0f, [&] { p.rt.tick(); });
}

}  // namespace kt
