#include "lesson/simulation_recorder.h"

#include <algorithm>
#include <cstring>

#include "files/animation.h"

namespace kt {

void SimulationRecorder::frame(const Machine& m, double atMs) {
  if (screen_.px.empty()) {
    screen_ = shownPicture(m);
  } else {
    m.composeIndexed(screen_.px.data(), m.changedSinceShown());
  }
  // A page's memory is fixed: an animation longer than any simulation makes ends there.
  if (!recording_ || !started_ || full_) return;
  Rect r = m.changedSinceShown();
  if (r.empty()) return;
  if (pixels_.size() > kMostBytes) {
    full_ = true;
    return;
  }
  keep(r, atMs);
}

// Each rectangle is kept as runs of one colour (a length up to 255, then the colour): a sweep's
// rectangles are mostly background, and a whole simulation then takes a few megabytes.
void SimulationRecorder::keep(Rect r, double ms) {
  frames_.push_back({r, ms, pixels_.size()});
  for (int y = r.y; y < r.y + r.h; ++y) {
    const ColorIndex* row = &screen_.px[pixelIndex(r.x, y, screen_.w)];
    for (int x = 0; x < r.w;) {
      ColorIndex c = row[x];
      int n = 1;
      while (x + n < r.w && n < 255 && row[x + n] == c) ++n;
      pixels_.push_back(static_cast<ColorIndex>(n));
      pixels_.push_back(c);
      x += n;
    }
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
  marks_.clear();
  swept_ = full_ = false;
}

void SimulationRecorder::positionDrawn() {
  if (recording_ && started_ && !swept_ && !full_) marks_.push_back(frames_.size());
}

void SimulationRecorder::sweepEnded() {
  if (!recording_ || !started_ || swept_ || full_) return;
  swept_ = true;
  sweepEnd_ = frames_.size();
}

int SimulationRecorder::positions() const {
  int drawn = static_cast<int>(marks_.size());
  // Without every frame, the last position's end is not known.
  return full_ && !swept_ && drawn > 0 ? drawn - 1 : drawn;
}

Picture SimulationRecorder::positionPicture(int k) const {
  Picture shown{screen_.w, screen_.h, std::vector<ColorIndex>(screen_.px.size())};
  if (k < 1 || k > positions()) return shown;
  std::size_t end = static_cast<std::size_t>(k) < marks_.size()
                        ? marks_[static_cast<std::size_t>(k)]
                    : swept_ ? sweepEnd_
                             : frames_.size();
  for (std::size_t i = 0; i < end; ++i) apply(frames_[i], shown);
  return shown;
}

void SimulationRecorder::apply(const Frame& f, Picture& shown) const {
  std::size_t at = f.at;
  for (int y = f.r.y; y < f.r.y + f.r.h; ++y) {
    ColorIndex* row = &shown.px[pixelIndex(f.r.x, y, shown.w)];
    for (int x = 0; x < f.r.w; at += 2) {
      std::memset(row + x, pixels_[at + 1], pixels_[at]);
      x += pixels_[at];
    }
  }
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
  Picture shown{screen_.w, screen_.h, std::vector<ColorIndex>(screen_.px.size())};
  for (const Frame& f : frames_) {
    apply(f, shown);
    a.frame(shown, f.r, f.ms);
  }
  if (!a.finish(frames_.back().ms + kLastHoldMs)) return {};
  return bytes;
}

}  // namespace kt
