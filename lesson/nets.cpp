/*
 * Works out the flat pieces of a solid's surface from its figure number. netOf looks up the stated
 * measures and the derived slant heights, and small builders turn them into pieces that hold each
 * length twice: as a number for drawing and as the text of its working. The two are computed
 * separately from the same radius or slant, so a change to one formula must be made in the other.
 * Solids that cannot be unrolled get a reason and no pieces, and callers tell them apart by the
 * empty list.
 */
#include "lesson/nets.h"

#include <cmath>

namespace kt {

namespace {

using Shape = NetPiece::Shape;
using R = Rational;

// Brackets whatever could be misread after × or /. "12" and "√5" stay bare, while "6√5" becomes
// "(6√5)", so that dividing by it does not read as dividing by 6 and then multiplying by √5.
std::string bracketed(const std::string& t) {
  const bool bare = t.find(' ') == std::string::npos && t.find('/') == std::string::npos &&
                    (t.find("√") == std::string::npos || t.rfind("√", 0) == 0);
  return bare ? t : "(" + t + ")";
}

// The pointer leads into `m` and is good only as long as `m` is; null when no length has the key.
const Exact* lengthOf(const SolidMeasures& m, const std::string& key) {
  for (const DerivedLength& d : m.lengths)
    if (d.key == key) return &d.value;
  return nullptr;
}

// 2π × r = 2rπ: a circle's circumference, the width it unrolls to.
std::string around(double r) {
  // Worked with exact numbers, not doubles, so that the text keeps π as a symbol.
  const Exact e = Exact(R::of(2) * R::ofLength(r)) * Exact::pi();
  return "2π × " + bracketed(Exact(R::ofLength(r)).text()) + " = " + e.text();
}

NetPiece rectangle(Words name, double r, double h, int count = 1) {
  NetPiece p;
  p.shape = Shape::Rectangle, p.name = std::move(name), p.count = count;
  // `r` is the radius of the round face being unrolled, not a measure of the rectangle itself.
  p.width = 2 * M_PI * r, p.height = h;
  p.widthText = around(r);
  return p;
}

NetPiece circle(Words name, double r, int count = 1) {
  NetPiece p;
  p.shape = Shape::Circle, p.name = std::move(name), p.count = count;
  p.radius = r;
  p.radiusText = lengthText(r);
  return p;
}

// The inner radius comes first here, although the piece's main `radius` is the outer one.
NetPiece ring(Words name, double inner, double outer, int count = 1) {
  NetPiece p;
  p.shape = Shape::Ring, p.name = std::move(name), p.count = count;
  p.radius = outer, p.inner = inner;
  p.radiusText = lengthText(outer), p.innerText = lengthText(inner);
  return p;
}

// The side of a cone whose base has radius r and whose slant height is l: a sector of radius
// l whose arc is the base's circumference, so its angle is 360 × r / l.
NetPiece sector(Words name, double r, const Exact& l, int count = 1) {
  NetPiece p;
  p.shape = Shape::Sector, p.name = std::move(name), p.count = count;
  p.radius = l.value();
  // With r = 3 and l = 5 the angle is 360 × 3 / 5 = 216°. The arc below comes straight from the
  // base, 6π, and agrees with 216/360 of a circle of radius 5. The slant must not be zero.
  p.angle = 360 * r / p.radius;
  p.radiusText = l.text();
  p.angleText = "360 × " + lengthText(r) + " / " + bracketed(l.text());
  p.arc = 2 * M_PI * r;
  p.arcText = around(r);
  return p;
}

// A frustum's side: the large cone's sector less the small cone's.
NetPiece annulusSector(Words name, double small, double large, const Exact& L, const Exact& l,
                       int count = 1) {
  // One angle serves both cones because they are similar: radii 6 and 3 with slants 10 and 5 both
  // give 216°. The shape is set after the call, since sector() sets its own.
  NetPiece p = sector(std::move(name), large, L, count);
  p.shape = Shape::AnnulusSector;
  p.inner = l.value();
  p.innerText = l.text();
  p.innerArc = 2 * M_PI * small;
  p.innerArcText = around(small);
  return p;
}

const Words kSide{"側面", "side"}, kBase{"底面", "base"};
const Words kHoleSide{"穴の側面", "the hole's side"};

// These reasons begin in lower case and have no full stop because the worksheet writes them after
// "net: ".
const Words kCurvedBothWays{
    "球面のように、どの向きにも曲がった面は、のばしたり縮めたりしないと平らに広げられない"
    "ので、展開図はかけません",
    "its surface curves in every direction, as a ball's does: it cannot be laid flat "
    "without stretching or tearing, so it has no net"};
const Words kTorusCurved{
    "面が軸のまわりと管のまわりの二つの向きに同時に曲がっていて、のばしたり縮めたりしないと"
    "平らに広げられないので、展開図はかけません",
    "its surface bends two ways at once, round the axis and round the tube: it cannot be "
    "laid flat without stretching or tearing, so it has no net"};
const Words kRingCurved{
    "外側の面が球面のようにどの向きにも曲がっていて平らに広げられないので、展開図はかけません"
    "（穴の側面だけは長方形に広げられます）",
    "its outer surface curves in every direction, as a ball's does, and cannot be laid flat, "
    "so it has no net (only the hole's side unrolls, into a rectangle)"};

}  // namespace

const char* shapeKey(Shape shape) {
  switch (shape) {
    case Shape::Rectangle:
      return "rectangle";
    case Shape::Circle:
      return "circle";
    case Shape::Sector:
      return "sector";
    case Shape::AnnulusSector:
      return "annulus_sector";
    case Shape::Ring:
      return "ring";
  }
  // Reached only by a value outside the enum, as each shape returns above.
  return "";
}

Net netOf(const Solid& s) {
  const SolidMeasures m = measuresOf(s);
  auto v = [&](const char* key) { return s.measure(key); };
  // Dereferenced at once, so measuresOf must supply "slant" for figures 2 and 3, and "large_slant"
  // and "small_slant" for 4, 6 and 7.
  auto l = [&](const char* key) { return *lengthOf(m, key); };
  Net n;
  switch (s.figure) {
    case 1:
      n.pieces = {rectangle(kSide, v("radius"), v("height")), circle(kBase, v("radius"), 2)};
      break;
    case 2:
      n.pieces = {sector(kSide, v("radius"), l("slant")), circle(kBase, v("radius"))};
      break;
    case 3:
      // Two equal sectors and no circle: this surface has no flat face.
      n.pieces = {sector(kSide, v("radius"), l("slant"), 2)};
      break;
    case 4:
      // Mind the order of the arguments: the radii go small then large, the slants large then
      // small.
      n.pieces = {annulusSector(kSide, v("top_radius"), v("bottom_radius"), l("large_slant"),
                                l("small_slant")),
                  circle({"上の底面", "top"}, v("top_radius")),
                  circle({"下の底面", "bottom"}, v("bottom_radius"))};
      break;
    case 6:
      n.pieces = {annulusSector(kSide, v("hole_radius"), v("outer_radius"), l("large_slant"),
                                l("small_slant"), 2),
                  rectangle(kHoleSide, v("hole_radius"), v("height"))};
      break;
    case 7:
      // The hole's circle is the small end of the sloping side, so the same radius sets its inner
      // arc, the rectangle's width and the ring's inside.
      n.pieces = {
          annulusSector(kSide, v("hole_radius"), v("radius"), l("large_slant"), l("small_slant")),
          rectangle(kHoleSide, v("hole_radius"), v("height")),
          ring(kBase, v("hole_radius"), v("radius"))};
      break;
    case 8:
      n.pieces = {rectangle({"外側の側面", "outer side"}, v("outer_radius"), v("height")),
                  rectangle(kHoleSide, v("hole_radius"), v("height")),
                  ring(kBase, v("hole_radius"), v("outer_radius"), 2)};
      break;
    case 5:
      n.why = kCurvedBothWays;
      break;
    case 9:
      n.why = kTorusCurved;
      break;
    case 10:
      n.why = kRingCurved;
      break;
    default:
      break;
  }
  return n;
}

}  // namespace kt
