// The seam between the run-time core and a platform. A backend only moves pixels out and
// keys and time in; everything that draws lives in the core.
//
// A port provides:
//   service()   between two program steps: take window events, present a frame when due
//   idle()      the program waits for a key: sleep until something happens
//   ticksDue()  the delay passes have reached the count the backend asked to hear about
//   beep(), clockMs()   optional
// Any of the first three may throw RunStopped (window closed, script used up).
#pragma once

#include <cstdint>
#include <optional>

#include "screen/types.h"

namespace kt {

class Machine;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void service(Machine& m) = 0;
  virtual void idle(Machine& m) = 0;
  // Called when the run's total count of delay passes reaches the deadline last returned
  // (initially 0); returns the next deadline. Between deadlines a pass costs one increment.
  virtual std::uint64_t ticksDue(Machine& m, std::uint64_t total) = 0;

  virtual void beep() {}
  // Milliseconds since start, for traces of real runs; none for virtual time.
  virtual std::optional<double> clockMs() const { return std::nullopt; }
};

}  // namespace kt
