#include "lesson/own_figure_screen.h"

#include <algorithm>
#include <cmath>

#include "lesson/solids.h"

namespace kt {

namespace {

// The ten stand about the screen's middle row.
constexpr double kMiddleRow = 200;
// An arc's chords short enough to look round, and its rims close enough for a smooth outline.
constexpr double kChordPx = 3, kRimPx = 6;

double degrees(const Piece& p, double t) {
  return p.from + (p.to - p.from) * t;
}

}  // namespace

OwnFigure ownFigureOnScreen(const Solid& s) {
  const Bounds b = boundsOf(s.profile);
  const double top = kMiddleRow - (b.top - b.bottom) / 2 * kScreenPixelsPerCm;
  auto screen = [&](RY q) {
    // Corners on whole pixels, as the ten figures' corners are.
    return OwnPoint{std::round(q.r * kScreenPixelsPerCm),
                    std::round(top + (b.top - q.y) * kScreenPixelsPerCm)};
  };
  OwnFigure f;
  std::vector<OwnPoint> line;
  auto add = [&](OwnPoint q, std::vector<OwnPoint>& to) {
    if (to.empty() || std::hypot(to.back().r - q.r, to.back().y - q.y) > 0.5) to.push_back(q);
  };
  RY at = s.profile.front().start();
  for (const Piece& p : s.profile) {
    if (!p.isArc()) {
      const bool forward = std::hypot(p.a.r - at.r, p.a.y - at.y) <= 1e-4;
      add(screen(forward ? p.a : p.b), line);
      add(screen(forward ? p.b : p.a), line);
      add(screen(forward ? p.a : p.b), f.rims);
      at = forward ? p.b : p.a;
      continue;
    }
    // An arc passed either way round, as the outline meets it.
    const bool forward = p.whole() || std::hypot(p.start().r - at.r, p.start().y - at.y) <= 1e-4;
    const double length = p.radius * kScreenPixelsPerCm * (p.to - p.from) * M_PI / 180;
    const int chords = std::max(8, static_cast<int>(std::ceil(length / kChordPx)));
    const int rimEvery = std::max(1, static_cast<int>(std::round(kRimPx / kChordPx)));
    for (int k = 0; k <= chords; ++k) {
      const double t = static_cast<double>(forward ? k : chords - k) / chords;
      const RY q = p.at(degrees(p, t));
      const OwnPoint on{q.r * kScreenPixelsPerCm, top + (b.top - q.y) * kScreenPixelsPerCm};
      add(on, line);
      if (k % rimEvery == 0) add(on, f.rims);
    }
    at = forward ? p.end() : p.start();
  }
  if (!line.empty() && (line.back().r != line.front().r || line.back().y != line.front().y))
    line.push_back(line.front());
  f.outlines.push_back(line);
  return f;
}

}  // namespace kt
