// The 展開図 of a figure's solid: the flat pieces its surface unrolls into, each with the
// lengths that make it (the rectangle's 2πr, the sector's slant height ℓ and its angle
// 360° × r / ℓ), or, for a solid whose surface curves both ways, why it has none.
#pragma once

#include <string>
#include <vector>

#include "lesson/volumes.h"

namespace kt {

struct NetPiece {
  // A rectangle (width × height); a circle (radius); a sector (radius, angle); a part of an
  // annulus, a sector less a smaller one from the same centre (radius, inner, angle); a ring
  // (radius, inner).
  enum class Shape { Rectangle, Circle, Sector, AnnulusSector, Ring } shape = Shape::Circle;
  Words name;  // the face it is: "側面", "底面", ...
  int count = 1;
  double width = 0, height = 0;  // a rectangle's, in cm
  double radius = 0, inner = 0;  // cm
  double angle = 0;              // degrees
  // The lengths as a pupil writes them: the rectangle's width "2π × 6 = 12π", a sector's
  // radius "6√5", its angle "360 × 6 / 6√5", its arc "2π × 6 = 12π".
  std::string widthText, radiusText, innerText, angleText, arcText, innerArcText;
  double arc = 0, innerArc = 0;  // a sector's arc lengths, cm
};

struct Net {
  std::vector<NetPiece> pieces;  // none: the solid has no net
  Words why;                     // when it has none
};

// Of the ten figures' solids; a figure of one's own has neither pieces nor a reason.
Net netOf(const Solid& s);

const char* shapeKey(NetPiece::Shape shape);

}  // namespace kt
