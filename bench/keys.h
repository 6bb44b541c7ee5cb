// The keys that drive the program to a figure's simulation: its route from the figure records.
#pragma once

#include <vector>

#include "program/figure_records.h"

namespace kt::bench {

// From the figure grid: move the frame to figure `figure` (1 to 10), take it, pick the speed
// (1 fastest to 3) and the widest interval; the simulation's prompts are left to the caller.
inline std::vector<RouteKey> keysToFigure(int figure, int speed = 1) {
  return figureRoute(*figureNumbered(figure), {speed, 1}, RouteTo::Simulation);
}

}  // namespace kt::bench
