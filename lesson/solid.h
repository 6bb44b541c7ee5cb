// The true solid behind a figure: its generating figure as exact straight segments and
// circular arcs in centimetres, on the right of the axis, and the solid's name and measures.
// Every lesson view and number is worked out from it; the program's screens keep their own
// pixels.
//
// r is the distance from the axis, y the height above the solid's lowest point. Angles are
// degrees, counter-clockwise from the direction away from the axis (r growing); an arc runs
// counter-clockwise from `from` to `to`, whichever way the outline passes it, so `to` is
// greater than `from` and at most a whole turn beyond it.
#pragma once

#include <string>
#include <vector>

namespace kt {

struct RY {
  double r = 0, y = 0;
};

// One piece of an outline: a straight segment from a to b, or an arc of a circle.
struct Piece {
  enum class Kind { Line, Arc } kind = Kind::Line;
  RY a{}, b{};  // a line's ends
  RY centre{};  // an arc's circle and its angles
  double radius = 0, from = 0, to = 0;

  static Piece line(RY a, RY b);
  static Piece arc(RY centre, double radius, double from, double to);
  bool isArc() const { return kind == Kind::Arc; }
  // A whole circle: no ends.
  bool whole() const { return isArc() && to - from >= 360; }
  // The point at an angle of the arc's circle.
  RY at(double degrees) const;
  // Whether an angle lies on the arc, its ends included.
  bool covers(double degrees) const;
  // The ends in the direction the piece is stated (an arc: counter-clockwise).
  RY start() const;
  RY end() const;
};

// A closed outline: its pieces in order round it, each meeting the next (an arc passed
// clockwise meets it by its start). The region it bounds is the generating figure.
using Profile = std::vector<Piece>;

// The lowest and highest y and the least and greatest r the outline reaches (arcs by their
// circle's extremes where those lie on the arc).
struct Bounds {
  double bottom = 0, top = 0, inner = 0, outer = 0;
};
Bounds boundsOf(const Profile& p);

// The same outline mirrored across the axis: r becomes -r, and an arc's angles a become
// 180 - a (stated counter-clockwise again).
Piece mirrored(const Piece& p);

// Whether a piece lies along the axis (a straight segment at r = 0).
bool onAxis(const Piece& p);

// A length a teacher states for the solid, in both languages and in the solid's unit. The
// key names it for tools and formulas: radius, height, top_radius, bottom_radius,
// cone_height, hole_radius, outer_radius, distance (of a circle's centre or a diameter from
// the axis), circle_radius.
struct Measure {
  const char* key;
  const char* ja;
  const char* en;
  double value;
};

// A number as a teacher writes a length: at most two decimals, no trailing zeros.
std::string lengthText(double cm);

struct Solid {
  int figure;  // the figure on the grid that makes it
  const char* nameJa;
  const char* nameEn;
  Profile profile;
  std::vector<Measure> measures;

  // The measure with that key; 0 when the solid has none.
  double measure(const std::string& key) const;
};

// Centimetres: the lesson's unit, as `unit` in what tools read.
constexpr const char* kSolidUnit = "cm";

}  // namespace kt
