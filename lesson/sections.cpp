#include "lesson/sections.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

std::vector<Extent> extentAtRow(const Shape& s, double row) {
  return s.corners.empty() ? roundRow(s, row) : polygonRow(s.corners, row);
}

int sectionBase(const Figure& f) {
  return static_cast<int>(std::floor(lowestY(f.shape) + kSlack));
}

int sectionTop(const Figure& f) {
  return sectionBase(f) - static_cast<int>(std::ceil(highestY(f.shape) - kSlack));
}

std::vector<Span> sectionAt(const Figure& f, int height) {
  if (height < 0 || height > sectionTop(f)) return {};
  std::vector<Span> spans;
  for (Extent e : extentAtRow(f.shape, sectionRow(f, height))) {
    const float inner = f.shape.onAxis ? 0 : std::max(0.0f, e.left - kAxisX);
    spans.push_back({inner, std::max(inner, e.right - kAxisX)});
  }
  return spans;
}

}  // namespace kt
