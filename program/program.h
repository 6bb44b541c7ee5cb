// The running program: its state, the run-time it draws through, and the continuation type
// by which one screen hands over to the next.
#pragma once

#include <functional>

#include "program/guidance_lines.h"
#include "program/own_figure.h"
#include "program/simulation/angle_memo.h"
#include "program/state.h"
#include "runtime/runtime.h"

namespace kt {

struct Program;
struct Continue;
using Routine = Continue (*)(Program&);

// Where control goes next; a routine that continues elsewhere returns one of these to the
// dispatch loop instead of calling, so the stack never grows from one screen to the next.
struct Continue {
  Routine at;
};

// What the stage scheme has just finished drawing, before it waits or goes on.
enum class Drawn { Figure, SweepPosition, Sweep, Outline, Thick };

struct Program {
  // The run-time learns how the program names its scenes before anything is shown.
  explicit Program(Runtime& runtime) : rt(runtime) { rt.nameScenes(sceneName); }
  State v;
  Runtime& rt;
  // The sines and cosines the last lesson asked for, for the next one to find again.
  AngleMemo angles;
  // Seen by tests and tools at every hand-over, before the routine runs.
  std::function<void(const Program&, Routine)> onContinue;
  // Seen by tools that take pictures of a simulation, each time a stage's drawing is done.
  std::function<void(const Program&, Drawn)> onDrawn;
  // Runs in place of the program's delay where a test sets it.
  void (*delayLoop)(Program&, float n) = nullptr;
  // A figure of one's own, swept in place of the one chosen on the grid.
  const OwnFigure* own = nullptr;
};

// Runs the program from STARTUP until the run-time stops it (RunStopped propagates).
void runProgram(Program& p);

// Counting loop: start, limit and step taken once, the body run before the first test, and
// the variable stepped in its own type, going on while it has not passed the limit.
template <class V, class Body>
void countLoop(V& var, V start, V limit, V step, Body body) {
  var = start;
  for (;;) {
    body();
    var = static_cast<V>(var + step);
    if (step >= 0 ? !(var <= limit) : !(var >= limit)) break;
  }
}

// Delay of n: an empty counting loop over T from 0 to n, n + 1 passes (the unit of time:
// docs/architecture.md says what a pass lasts and what the speeds are in it).
void delay(Program& p, float n);

}  // namespace kt
