/*
 * Keeps a simulation as a list of changed rectangles with their times, and replays them into a GIF
 * on request. simulationBegins clears the last recording, the first wait after it stores the whole
 * screen, and frame then adds changes until simulationEnds. The recording stays for gif until the
 * next simulation begins.
 */
#include "app/simulation_recorder.h"

#include <algorithm>
#include <cstring>

#include "files/animation.h"

namespace kt {

void SimulationRecorder::frame(const Machine& m, double atMs) {
  // screen_ follows frames outside a recording too: later ones redraw only what changed, and the
  // first wait needs the full screen.
  if (screen_.px.empty()) {
    screen_ = shownPicture(m);
  } else {
    m.composeIndexed(screen_.px.data(), m.changedSinceShown());
  }
  if (!recording_ || !started_) return;
  Rect r = m.changedSinceShown();
  if (!r.empty()) keep(r, atMs);
}

void SimulationRecorder::keep(Rect r, double ms) {
  // The size is taken before the rows go in, so it marks where this frame's pixels start. A
  // rectangle 3 wide and 2 high adds 6, its second row 3 after the first.
  frames_.push_back({r, ms, pixels_.size()});
  for (int y = r.y; y < r.y + r.h; ++y) {
    const ColorIndex* row = &screen_.px[static_cast<std::size_t>(y) * screen_.w + r.x];
    pixels_.insert(pixels_.end(), row, row + r.w);
  }
}

// The first wait of a simulation shows its generating figure: the animation starts there,
// not with the screen half drawn before it.
void SimulationRecorder::waitBegins(double atMs) {
  if (!recording_ || started_ || screen_.px.empty()) return;
  started_ = true;
  keep({0, 0, screen_.w, screen_.h}, atMs);
  if (availabilityChanged) availabilityChanged(true);
}

void SimulationRecorder::simulationBegins() {
  recording_ = true;
  if (started_ && availabilityChanged) availabilityChanged(false);
  started_ = false;
  frames_.clear();
  pixels_.clear();
}

void SimulationRecorder::simulationEnds() {
  recording_ = false;
}

std::string SimulationRecorder::gif(const Palette& palette) const {
  if (!started_ || frames_.empty()) return {};
  std::string bytes;
  Animation a(palette, 1, [&](const void* d, std::size_t n) {
    bytes.append(static_cast<const char*>(d), n);
    return true;
  });
  // Starts blank, but the first frame kept covers the whole screen, so the later rectangles land
  // on a full picture.
  Picture shown{screen_.w, screen_.h, std::vector<ColorIndex>(screen_.px.size())};
  for (const Frame& f : frames_) {
    for (int y = 0; y < f.r.h; ++y)
      std::memcpy(&shown.px[static_cast<std::size_t>(f.r.y + y) * shown.w + f.r.x],
                  &pixels_[f.at + static_cast<std::size_t>(y) * f.r.w], f.r.w);
    a.frame(shown, f.r, f.ms);
  }
  if (!a.finish(frames_.back().ms + kLastHoldMs)) return {};
  return bytes;
}

}  // namespace kt
