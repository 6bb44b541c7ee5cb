#include "runtime/frame_policy.h"

#include <algorithm>

#include "runtime/machine.h"

namespace kt {

namespace {

// How often drawing between delays looks for keys and a closed window.
constexpr std::int64_t kPollNs = 2'000'000;

double toMs(std::int64_t ns) {
  return static_cast<double>(ns) / 1e6;
}

}  // namespace

bool FramePolicy::unshown(const Machine& m) const {
  return m.version() != shownVersion_ || backend_.needsRepaint();
}

void FramePolicy::show(const Machine& m) {
  backend_.present(m);
  shownVersion_ = m.version();
  unshownSinceNs_ = -1;
  ++frames_;
  std::int64_t after = backend_.nowNs();
  nextFrameNs_ = after + refreshNs_;
  if (sink_) sink_->frame(m, toMs(after));
}

void FramePolicy::step(Machine& m) {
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
  if (now < nextFrameNs_) return;
  show(m);
  // The drawing goes on: its next frame is one refresh away.
  unshownSinceNs_ = now;
  backend_.pause(now);
}

std::uint64_t FramePolicy::ticksDue(Machine& m, std::uint64_t total) {
  if (!watched()) return backend_.takeEvents(m, EventsAt::Tick);
  std::int64_t now = backend_.nowNs();
  std::int64_t due = pacer_.dueNs(now, total);
  // A delay ends a run of drawing: the drawing after it is new.
  unshownSinceNs_ = -1;
  bool shown = false;
  if (unshown(m) && now >= nextFrameNs_) {
    show(m);
    shown = true;
  }
  if (due > now || shown) backend_.pause(due);
  // Keys that came while time passed arrive at this pass, where a script can place them.
  std::uint64_t next = backend_.takeEvents(m, EventsAt::Tick);
  return std::min(next, total + backend_.passesPerCheck());
}

void FramePolicy::waitForKey(Machine& m) {
  // Shown at once, even within a refresh of the frame before: a display shows only the
  // latest of two frames in one refresh, and the prompt should not come late.
  auto showIfUnshown = [&] {
    if (watched() && unshown(m)) show(m);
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
    nextFrameNs_ = 0;
  }
  // The wait is not the delays' time to make up, and the drawing after it is new.
  pacer_.restart(backend_.nowNs(), m.delayPasses());
  unshownSinceNs_ = -1;
}

}  // namespace kt
