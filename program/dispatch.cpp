/*
 * Runs STARTUP once, then calls whichever continuation the last call returned, without end.
 */
#include "program/main_flow.h"

namespace kt {

void runProgram(Program& p) {
  Continue next = STARTUP(p);
  for (;;) {
    if (p.onContinue) p.onContinue(p, next.at);
    next = next.at(p);
  }
}

}  // namespace kt
