#include "lesson/sections.h"

#include <algorithm>
#include <cmath>

#include "lesson/solids.h"

namespace kt {

namespace {

// A hair of slack, so that a row through a corner or along an edge meets it.
constexpr double kSlack = 1e-6;

double lowestY(const Shape& s) {
  if (s.corners.empty()) return double{s.centre.y} + s.ry;
  double y = s.corners.front().y;
  for (Point p : s.corners) y = std::max(y, double{p.y});
  return y;
}

double highestY(const Shape& s) {
  if (s.corners.empty()) return double{s.centre.y} - s.ry;
  double y = s.corners.front().y;
  for (Point p : s.corners) y = std::min(y, double{p.y});
  return y;
}

// Every figure is convex, so a row meets it in one stretch: from the leftmost to the rightmost
// point where it crosses a side (or runs along one).
std::vector<Extent> polygonRow(const std::vector<Point>& c, double row) {
  double left = 1e9, right = -1e9;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Point p = c[i], q = c[(i + 1) % c.size()];
    const double y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    if (row < y0 - kSlack || row > y1 + kSlack) continue;
    if (p.y == q.y) {
      left = std::min({left, double{p.x}, double{q.x}});
      right = std::max({right, double{p.x}, double{q.x}});
      continue;
    }
    const double t = std::clamp((row - p.y) / (double{q.y} - p.y), 0.0, 1.0);
    const double x = p.x + t * (double{q.x} - p.x);
    left = std::min(left, x);
    right = std::max(right, x);
  }
  if (left > right) return {};
  return {{static_cast<float>(left), static_cast<float>(right)}};
}

std::vector<Extent> roundRow(const Shape& s, double row) {
  const double dy = (row - s.centre.y) / s.ry;
  if (std::fabs(dy) > 1 + kSlack) return {};
  const double w = s.rx * std::sqrt(std::max(0.0, 1 - dy * dy));
  const double left = s.rightHalf ? s.centre.x : s.centre.x - w;
  return {{static_cast<float>(left), static_cast<float>(s.centre.x + w)}};
}

// The two rims each sweep follows, as (distance from the axis, half-height of its ellipse):
// the points between them trace ellipses whose half-height goes linearly between theirs, and
// a hole's side keeps its inner rim's. The torus and the ring shift one circle round a single
// rim, so every point of theirs traces an ellipse of that rim's half-height.
struct Rims {
  double r0, h0, r1, h1;
};

Rims rimsOf(int figure) {
  // The sphere's eye looks down at the angle whose tangent is 1/4: its circles of latitude
  // flatten by sin = 1 / sqrt 17.
  static const double kSphereRim = 120 / std::sqrt(17.0);
  switch (figure) {
    case 1:
    case 2:
      return {0, 0, 120, 30};
    case 3:
      return {0, 0, 165, 40};
    case 4:
      return {125, 31, 205, 51};
    case 5:
      return {0, 0, 140, kSphereRim};
    case 6:
      return {84, 21, 244, 61};
    case 7:
      return {84, 24, 213, 71};
    case 8:
      return {114, 35, 244, 81};
    case 9:
      return {0, 61, 1, 61};
    default:
      return {0, 44, 1, 44};
  }
}

}  // namespace

std::vector<Extent> extentAtRow(const Shape& s, double row) {
  return s.corners.empty() ? roundRow(s, row) : polygonRow(s.corners, row);
}

const Solid& solidOfFigure(const Figure& f) {
  return *solidOf(f.number);
}

double solidTop(const Figure& f) {
  const Bounds b = boundsOf(solidOfFigure(f).profile);
  return b.top - b.bottom;
}

// The screens draw the figures at about kScreenPixelsPerCm (the cylinder, the cone, the
// frustum and the pipe exactly), the others a few per cent off; heights go in proportion onto
// the figure's rows, so that the solid's ends fall on the ends of its picture. The sphere's
// half-disc is an oval on the screen (140 pixels out, 116 up and down, its solid 120 up and
// down seen from slightly above): its heights too go in proportion onto the oval, each to the
// row of the circle of latitude the sweep draws for it.
double screenRowAt(const Figure& f, double height) {
  const double low = lowestY(f.shape), high = highestY(f.shape);
  return low - height / solidTop(f) * (low - high);
}

double sweepHalfHeight(const Figure& f, double rx) {
  const Rims r = rimsOf(f.number);
  return std::max(0.0, r.h0 + (rx - r.r0) * (r.h1 - r.h0) / (r.r1 - r.r0));
}

}  // namespace kt
