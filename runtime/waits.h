// What the program reports about its wait, told beside the keys that act then, and the scene
// it shows: the page and the window turn them into a line saying what to do next and a name
// for the picture. The run-time passes the report on as it is and reads none of it: the
// program's screens are the program's. Like the live keys, no step of the program and not
// traced.
#pragma once

#include <string>

#include "runtime/live_keys.h"
#include "runtime/types.h"

namespace kt {

struct Situation;

// The report the program last made holds until it makes another; what the pupil can do then
// is told only while keys are live.
struct WaitReport {
  // The program's own number for the wait, 0 before its first; the page tells waits apart by it.
  int kind = 0;
  // What the pupil can do at this wait, UTF-8 with the readings of its kanji marked as
  // {漢字|かんじ}.
  std::string guide;

  bool operator==(const WaitReport& o) const { return kind == o.kind && guide == o.guide; }
  bool operator!=(const WaitReport& o) const { return !(*this == o); }
};

// How the program names what its picture shows in a situation, for those who cannot see it.
using SceneNamer = std::string (*)(const Situation&);

struct Situation {
  WaitReport wait;
  LiveKeys keys;
  // The solid being made (empty outside a simulation), and the sweep positions drawn so far
  // of all its positions.
  Sjis solid;
  int step = 0;
  int steps = 0;
  SceneNamer namer = nullptr;

  bool operator==(const Situation& o) const {
    return wait == o.wait && keys == o.keys && solid == o.solid && step == o.step &&
           steps == o.steps && namer == o.namer;
  }
  bool operator!=(const Situation& o) const { return !(*this == o); }
};

}  // namespace kt
