// The seam between the run-time core and a platform. A backend only moves pixels out and
// keys and time in; when delay passes are due and when a frame is shown is decided once, in
// the core (runtime/frame_policy.h), for every backend alike.
//
// A port provides:
//   nowNs()          its clock (virtual time in the headless backend)
//   pause(m, ns)     sleep until then, taking keys as they come, giving the platform its turn
//   takeEvents()     keys into the machine; a closed window throws RunStopped
//   waitForEvents()  the program waits for a key: sleep until something happens
//   present()        put a finished picture on the screen
// and, where it differs from the default, the properties below them.
// takeEvents(), waitForEvents() and pause() may throw RunStopped (window closed, script used up).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "runtime/live_keys.h"
#include "runtime/types.h"
#include "runtime/waits.h"

namespace kt {

class Machine;

// Where the core asks for events: while the program waits for a key, at a delay pass, or
// between two program steps.
enum class EventsAt { Idle, Tick, Step };

class Backend {
 public:
  static constexpr std::uint64_t kNoDeadline = std::numeric_limits<std::uint64_t>::max();

  virtual ~Backend() = default;

  // Nanoseconds since start on the backend's clock.
  virtual std::int64_t nowNs() const = 0;
  // Lets time pass until `ns` (at once if it has passed) in one sleep, woken only to take the
  // keys and window events that come meanwhile, and lets the platform run: a page paints only
  // while the program has yielded to it.
  virtual void pause(Machine& m, std::int64_t ns) = 0;
  // A position's delay is over: the frame presented for it must have reached the screen before
  // the program draws the next one. present() itself does that where nothing is deferred.
  virtual void showPresented() {}
  // Takes the keys that have come; returns the delay-pass count at which it must be asked
  // again at the latest (a key due at a given pass), or kNoDeadline.
  virtual std::uint64_t takeEvents(Machine& m, EventsAt at) = 0;
  // Sleeps until something may have happened: a key, a window event, a timeout.
  virtual void waitForEvents(Machine& m) = 0;
  // Shows the picture. The core calls it at most once per refreshNs().
  virtual void present(const Machine& m) = 0;

  // Whether present() puts anything on a screen; the core shows no frames where it does not
  // and no one watches them.
  virtual bool displays() const { return true; }
  // Whether takeEvents(EventsAt::Step) can take anything: a backend whose keys come only at
  // delay passes and waits says no, and where it shows nothing and no one watches the frames
  // the core then has nothing to do between two program steps. Asked once, at the start.
  virtual bool eventsBetweenSteps() const { return true; }
  // The screen lost the picture (exposed, resized): present it again though nothing changed.
  virtual bool needsRepaint() const { return false; }
  // Shortest time between two frames.
  virtual std::int64_t refreshNs() const { return 16'666'667; }
  // Further behind the schedule than this, lost time is given up rather than made good.
  virtual std::int64_t maxLagNs() const { return 50'000'000; }
  // Delay passes between two looks at the clock where the run-time cannot tell where a delay
  // ends (a loop ticking one pass at a time).
  virtual std::uint64_t passesPerCheck() const { return 1000; }

  virtual void beep() {}
  // The keys that do something now have changed; a backend with keys of its own marks them.
  virtual void liveKeys(LiveKeys) {}
  // What the program waits for, its live keys or its scene have changed: a backend that can
  // say what to do next (runtime/guidance.h) says it.
  virtual void situation(const Situation&) {}
  // Milliseconds since start, for traces of real runs; none for virtual time.
  virtual std::optional<double> clockMs() const { return std::nullopt; }
};

}  // namespace kt
