// When delay passes are due and when a frame is shown, for every backend alike, on the
// backend's clock (the headless backend's is virtual time).
//
// Frames: at most one per refresh (but for the one before a wait); the picture drawn before a delay
// is shown at the delay's first pass, so every sweep position stays on the screen for its whole
// delay and none is seen half drawn; whatever was drawn is shown before every wait for a key; a
// long run of drawing without delays is shown as it goes, at the refresh rate. Within delays the
// refresh is counted on the passes' schedule, not from the moment a late frame got out, so a
// timer's lateness never costs a position; a program behind its schedule still shows every
// position, and each is on the screen before its delay is over.
//
// Pacing: passes keep the Pacer's schedule; a wait for a key, and a stall longer than the
// backend's lag cap, start it afresh. Within a delay the run-time sleeps once, until the next
// pass at which anything can happen (the delay's end, a frame due, a key due), not in steps.
#pragma once

#include <cstdint>

#include "runtime/backend.h"
#include "runtime/pacer.h"

namespace kt {

class Machine;

// Watches the frames as they reach the screen, in every backend (a recorder, a test). Times
// are milliseconds on the backend's clock. Attached through Runtime::setFrameSink; with none
// attached, a backend that shows nothing (headless) makes no frames at all and pays nothing.
struct FrameSink {
  virtual ~FrameSink() = default;
  // `m` holds the picture just shown; it is valid only during the call. Outside
  // m.changedSinceShown() it is the same as the frame before.
  virtual void frame(const Machine& m, double atMs) = 0;
  // The program waits for a key from atMs on; the last frame stays on the screen meanwhile.
  // A headless wait takes no virtual time: the next frame may come at the same atMs.
  virtual void waitBegins(double atMs) { (void)atMs; }
  // A key came and the program goes on.
  virtual void waitEnds(double atMs) { (void)atMs; }
};

class FramePolicy {
 public:
  explicit FramePolicy(Backend& backend)
      : backend_(backend),
        pacer_(backend.maxLagNs()),
        refreshNs_(backend.refreshNs()),
        idleSteps_(!backend.displays() && !backend.eventsBetweenSteps()) {}

  void setSink(FrameSink* sink) { sink_ = sink; }

  // Between two program steps. Inline, since the program makes millions: where nothing is
  // shown, watched or taken between steps it costs a test.
  void step(Machine& m) {
    if (sink_ || !idleSteps_) takeStep(m);
  }
  // The delay passes have reached `total`, the deadline last returned; `delayEnd` is the last
  // pass of the delay under way (0: not known). Returns the next deadline.
  std::uint64_t ticksDue(Machine& m, std::uint64_t total, std::uint64_t delayEnd);
  // Returns once a key is waiting.
  void waitForKey(Machine& m);

  std::uint64_t framesShown() const { return frames_; }

 private:
  bool watched() const { return sink_ || backend_.displays(); }
  void takeStep(Machine& m);
  bool unshown(const Machine& m) const;
  // `basisNs`: the time the next frame's refresh is counted from.
  void show(Machine& m, std::int64_t basisNs);
  std::int64_t shownAt(Machine& m);

  Backend& backend_;
  FrameSink* sink_ = nullptr;
  Pacer pacer_;
  std::int64_t refreshNs_;
  std::int64_t nextFrameNs_ = 0;         // within delays, on the passes' schedule
  std::int64_t nextDrawingFrameNs_ = 0;  // during drawing, on the clock
  std::int64_t nextPollNs_ = 0;
  std::int64_t unshownSinceNs_ = -1;  // when drawing not yet shown was first seen
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  std::uint64_t frames_ = 0;
  bool unseen_ = false;   // a frame presented since the backend last had its turn
  const bool idleSteps_;  // nothing to do between steps unless a sink watches
};

}  // namespace kt
