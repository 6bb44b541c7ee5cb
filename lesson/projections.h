// The 投影図 of a solid of revolution, worked out from its generating figure: the 立面図 (the
// solid seen from the front, its axis upright) and the 平面図 (seen from above), each edge
// visible or hidden behind the solid's material.
//
// The front view lies in the plane through the axis facing the viewer: x across it in
// centimetres, negative on the left of the axis, y up from the solid's lowest point. Its lines
// are the cut through the axis (where the surface turns away from the viewer) and, seen edge
// on as level lines, the circles the solid holds: its rims (the corners of the figure turned)
// and the circles where the surface is level (the top and bottom of a torus). The top view
// holds circles about the axis: rims, and where the surface stands upright.
#pragma once

#include <vector>

#include "lesson/solid.h"

namespace kt {

struct XY {
  double x = 0, y = 0;
};

// A line of a view, its points in order; hidden ones are drawn dashed.
struct ViewLine {
  std::vector<XY> points;
  bool hidden = false;
};

struct ViewCircle {
  double radius = 0;
  bool hidden = false;
};

struct Projections {
  std::vector<ViewLine> front;  // hidden lines first, so that a visible one drawn over wins
  std::vector<ViewCircle> top;  // outermost first
  double outer = 0;             // the widest radius: both views' half width
  double height = 0;            // the front view's height
};

Projections projectionsOf(const Profile& p);

// Whether the solid's material lies between the viewer and a point: in front of (r, y) seen
// from the front (a point of the front view at |x| = r), or above it seen from above.
bool hiddenFromFront(const Profile& p, double r, double y);
bool hiddenFromAbove(const Profile& p, double r, double y);

}  // namespace kt
