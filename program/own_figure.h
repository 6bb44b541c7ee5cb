// A figure of one's own as the sweep draws it, in screen pixels: r across from the axis
// (column 319), y down the screen. Whoever reads the description works these out; the
// program only sweeps them.
#pragma once

#include <vector>

namespace kt {

struct OwnPoint {
  double r = 0, y = 0;
};

struct OwnFigure {
  // Each closed outline as a polyline, its first point again at its end; arcs come as short
  // chords.
  std::vector<std::vector<OwnPoint>> outlines;
  // The points whose circles the outline stage traces: the corners, and points along arcs.
  std::vector<OwnPoint> rims;
  // Height over width of the rims, as the ten figures' sweeps see their circles.
  double tilt = 0.25;
};

}  // namespace kt
