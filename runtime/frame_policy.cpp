#include "runtime/frame_policy.h"

#include <algorithm>

#include "runtime/machine.h"

namespace kt {

namespace {

// How often drawing between delays looks for keys and a closed window.
constexpr std::int64_t kPollNs = 2'000'000;
// The longest one sleep within a delay: a second of passes.
constexpr std::uint64_t kLongestSleepPasses = 500'000;
// Shorter than this a sleep costs more than it keeps: the schedule takes it up at the next.
constexpr std::int64_t kShortestSleepNs = 100'000;

double toMs(std::int64_t ns) {
  return static_cast<double>(ns) / 1e6;
}

}  // namespace

bool FramePolicy::unshown(const Machine& m) const {
  return m.version() != shownVersion_ || backend_.needsRepaint();
}

std::int64_t FramePolicy::shownAt(Machine& m) {
  backend_.present(m);
  shownVersion_ = m.version();
  unshownSinceNs_ = -1;
  unseen_ = true;
  ++frames_;
  std::int64_t after = backend_.nowNs();
  if (sink_) sink_->frame(m, toMs(after));
  m.frameShown();
  return after;
}

void FramePolicy::show(Machine& m, std::int64_t basisNs) {
  nextDrawingFrameNs_ = shownAt(m) + refreshNs_;
  nextFrameNs_ = basisNs + refreshNs_;
}

void FramePolicy::takeStep(Machine& m) {
  std::int64_t now = backend_.nowNs();
  if (now < nextPollNs_) return;
  nextPollNs_ = now + kPollNs;
  backend_.takeEvents(m, EventsAt::Step);
  if (!watched() || !unshown(m)) return;
  // While the program draws, its picture is usually half done: it is shown when the program
  // next delays or waits, and only a long run of drawing is shown as it goes.
  if (m.version() != shownVersion_) {
    if (unshownSinceNs_ < 0) unshownSinceNs_ = now;
    if (now - unshownSinceNs_ < refreshNs_) return;
  }
  if (now < nextFrameNs_ || now < nextDrawingFrameNs_) return;
  // The drawing goes on: its next frame is one refresh away. The picture complete at the
  // next delay is not held back by this half-done one.
  nextDrawingFrameNs_ = shownAt(m) + refreshNs_;
  unshownSinceNs_ = now;
  backend_.pause(m, now);
}

std::uint64_t FramePolicy::ticksDue(Machine& m, std::uint64_t total, std::uint64_t delayEnd) {
  if (!watched()) return backend_.takeEvents(m, EventsAt::Tick);
  // A delay ends a run of drawing: the drawing after it is new.
  unshownSinceNs_ = -1;
  std::int64_t due = pacer_.dueNs(backend_.nowNs(), total);
  if (due - backend_.nowNs() >= kShortestSleepNs) backend_.pause(m, due);
  // Keys that came while time passed arrive at this pass, where a script can place them.
  std::uint64_t next = backend_.takeEvents(m, EventsAt::Tick);
  // A stall (a busy machine, a hidden tab) is judged where it was noticed.
  std::int64_t now = backend_.nowNs();
  due = pacer_.dueNs(now, total);
  bool owed = unshown(m);
  if (owed && std::max(now, due) >= nextFrameNs_) {
    show(m, due);
    owed = false;
  }
  if (total == delayEnd && unseen_) {
    // The next position is drawn after this: this one must have reached the screen (a sleep
    // since it was presented may have been too short for the page to paint it).
    backend_.showPresented();
    unseen_ = false;
  }
  // A delay far longer than any the program makes still looks at the clock now and then.
  std::uint64_t ahead = delayEnd > total ? std::min(delayEnd - total, kLongestSleepPasses)
                                         : backend_.passesPerCheck();
  next = std::min(next, total + ahead);
  if (owed) {
    // The pass at which the schedule reaches the next refresh.
    std::int64_t wait = std::max<std::int64_t>(nextFrameNs_ - due, 1);
    next = std::min(
        next, total + static_cast<std::uint64_t>((wait + Pacer::kPassNs - 1) / Pacer::kPassNs));
  }
  return next;
}

void FramePolicy::waitForKey(Machine& m) {
  // Shown at once, even within a refresh of the frame before: a display shows only the
  // latest of two frames in one refresh, and the prompt should not come late.
  auto showIfUnshown = [&] {
    if (watched() && unshown(m)) nextFrameNs_ = nextDrawingFrameNs_ = shownAt(m) + refreshNs_;
  };
  showIfUnshown();
  backend_.takeEvents(m, EventsAt::Idle);
  if (!m.keysWaiting()) {
    if (sink_) sink_->waitBegins(toMs(backend_.nowNs()));
    while (!m.keysWaiting()) {
      backend_.waitForEvents(m);
      showIfUnshown();
    }
    if (sink_) sink_->waitEnds(toMs(backend_.nowNs()));
    // The picture before the wait has been seen for as long as the wait lasted (headless:
    // no time at all), so the answer to the key is shown at once.
    nextFrameNs_ = nextDrawingFrameNs_ = 0;
  }
  // The wait is not the delays' time to make up, and the drawing after it is new.
  pacer_.restart(backend_.nowNs(), m.delayPasses());
  unshownSinceNs_ = -1;
  unseen_ = false;
}

}  // namespace kt
