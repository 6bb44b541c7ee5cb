/*
 * Turns outline pieces into points, bounds and mirror images. An arc keeps only its centre, radius
 * and angles; at() works out its ends when asked. boundsOf() takes each piece's ends, then the
 * quarter points that covers() finds on an arc.
 */
#include "lesson/solid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kt {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// An angle brought into [from, from + 360).
double turnedFrom(double from, double degrees) {
  double d = std::fmod(degrees - from, 360.0);
  if (d < 0) d += 360;
  return from + d;
}

}  // namespace

Piece Piece::line(RY a, RY b) {
  Piece p;
  p.kind = Kind::Line;
  p.a = a;
  p.b = b;
  return p;
}

Piece Piece::arc(RY centre, double radius, double from, double to) {
  Piece p;
  p.kind = Kind::Arc;
  p.centre = centre;
  p.radius = radius;
  p.from = from;
  p.to = to;
  return p;
}

RY Piece::at(double degrees) const {
  // Exact at the quarter turns, so that an arc's ends meet the segments beside them.
  double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
  double q = degrees / 90;
  if (q == std::floor(q)) {
    static const double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    // The inner fmod can be negative, so 4 is added before the outer one: -90 degrees gives q =
    // -1, then index 3.
    int k = static_cast<int>(std::fmod(std::fmod(q, 4) + 4, 4));
    c = kCos[k];
    s = kSin[k];
  }
  return {centre.r + radius * c, centre.y + radius * s};
}

bool Piece::covers(double degrees) const {
  if (whole()) return true;
  constexpr double kSlack = 1e-9;
  // Starting a slack early keeps an angle just below `from` from wrapping almost a whole turn on.
  // An arc from 270 to 450 covers 0, which becomes 360.
  return turnedFrom(from - kSlack, degrees) <= to + kSlack;
}

RY Piece::start() const {
  return isArc() ? at(from) : a;
}

RY Piece::end() const {
  return isArc() ? at(to) : b;
}

Bounds boundsOf(const Profile& p) {
  Bounds b;
  bool first = true;
  auto take = [&](RY q) {
    // The first point replaces the initial zeros; an empty outline keeps them.
    if (first) b = {q.y, q.y, q.r, q.r};
    first = false;
    b.bottom = std::min(b.bottom, q.y);
    b.top = std::max(b.top, q.y);
    b.inner = std::min(b.inner, q.r);
    b.outer = std::max(b.outer, q.r);
  };
  for (const Piece& piece : p) {
    take(piece.start());
    take(piece.end());
    if (piece.isArc())
      for (double quarter : {0.0, 90.0, 180.0, 270.0})
        if (piece.covers(quarter)) take(piece.at(quarter));
  }
  return b;
}

Piece mirrored(const Piece& p) {
  if (!p.isArc()) return Piece::line({-p.a.r, p.a.y}, {-p.b.r, p.b.y});
  // Mirroring swaps the ends: 0 to 90 becomes 90 to 180.
  return Piece::arc({-p.centre.r, p.centre.y}, p.radius, 180 - p.to, 180 - p.from);
}

bool onAxis(const Piece& p) {
  return !p.isArc() && p.a.r == 0 && p.b.r == 0;
}

double Solid::measure(const std::string& key) const {
  for (const Measure& m : measures)
    if (key == m.key) return m.value;
  return 0;
}

std::string lengthText(double cm) {
  char text[32];
  // Two decimals are always written, so stripping zeros stops at the point: "10.00" becomes "10.",
  // then "10".
  std::snprintf(text, sizeof text, "%.2f", cm);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // -0.001 rounds to "-0.00", stripped to "-0".
  return s == "-0" ? "0" : s;
}

}  // namespace kt
