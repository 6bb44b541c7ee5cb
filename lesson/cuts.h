// The cuts of a solid of revolution, worked out from its generating figure exactly (the
// circle's √(R² − d²), a segment's similar triangles), never from a picture.
#pragma once

#include <string>
#include <vector>

#include "lesson/solid.h"

namespace kt {

// Where a plane across the axis at one height meets the generating figure: closed stretches
// of r, innermost first, apart from each other. A stretch may be a single point.
struct Stretch {
  double inner = 0, outer = 0;
};
std::vector<Stretch> stretchesAt(const Profile& p, double height);

// What one stretch becomes as it turns about the axis.
enum class CutShape {
  None,     // the plane misses the solid
  Point,    // an apex on the axis
  Circle,   // 円周: a line with no area, where the plane only touches the solid
  Disc,     // 円
  Ring,     // between two circles
  Several,  // more than one of the above, one inside another
};

struct CutPart {
  CutShape shape;
  double inner, outer;  // a disc's inner is 0; a circle's inner and outer are equal
};

struct Cut {
  double height = 0;
  std::vector<CutPart> parts;  // innermost first
  // None, the one part's shape, or Several.
  CutShape shape() const;
  // The radii that give it: none for none or a point, a circle's or disc's one, a ring's
  // inner and outer; every part's in turn for several.
  std::vector<double> radii() const;
};

// The cut across the axis at a height above the solid's lowest point.
Cut cutAcross(const Profile& p, double height);

// The word tools read for a shape: none, point, circle, disc, ring, several.
const char* shapeWord(CutShape s);

// The cut through the axis: the generating figure and its mirror image, r read as x growing
// to the right of the axis (negative on the left). A figure that stands on the axis gives one
// outline, its side there inside the shape and left out; one apart from it gives two, each
// closed, the right one first.
std::vector<Profile> throughAxis(const Profile& p);

}  // namespace kt
