// The kinds of wait of the program's screens, reported to the run-time with the line that
// tells the pupil what to do at each (guidance_lines.h). The run-time passes them on unread;
// the page tells waits apart by their numbers.
#pragma once

#include "runtime/runtime.h"

namespace kt {

enum class WaitKind : int {
  None = 0,     // the title, or nothing yet
  Grid,         // the sample-figure grid
  Speed,        // the speed list
  Interval,     // the interval list
  Figure,       // a simulation's generating figure, before the sweep
  Sweep,        // the figure turning
  Paused,       // the sweep stopped by F6
  SweepDone,    // the whole sweep, before the next stage
  OutlineDone,  // the outline, before the thick figure
  ThickDone,    // the thick figure, before the menu
  AfterMenu,    // the menu after a simulation
};

// The wait the program comes to now, and what the pupil can do at it.
void reportWait(Runtime& rt, WaitKind kind, const char* guide);

}  // namespace kt
