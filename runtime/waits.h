// What the program waits for now, told beside the keys that act then, and the scene it shows:
// the page and the window turn them into a line saying what to do next and a name for the
// picture. Like the live keys, no step of the program and not traced.
#pragma once

#include <string>

#include "runtime/live_keys.h"
#include "runtime/types.h"

namespace kt {

// The kinds of wait of the program's screens. The value the program last reported holds
// until it reports another; what the pupil can do then is told only while keys are live.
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

struct Situation {
  WaitKind kind = WaitKind::None;
  // What the program says the pupil can do at this wait, UTF-8 with the readings of its kanji
  // marked as {漢字|かんじ}; the program knows which stage comes next, the run-time does not.
  std::string guide;
  LiveKeys keys;
  // The solid being made (empty outside a simulation), and the sweep positions drawn so far
  // of all its positions.
  Sjis solid;
  int step = 0;
  int steps = 0;

  bool operator==(const Situation& o) const {
    return kind == o.kind && guide == o.guide && keys == o.keys && solid == o.solid &&
           step == o.step && steps == o.steps;
  }
  bool operator!=(const Situation& o) const { return !(*this == o); }
};

}  // namespace kt
