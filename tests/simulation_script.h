// Key scripts that reach a simulation, and the settings they choose.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "simulation_routes.h"

namespace kt::test {

// Figure w's line of tests/simulation_routes.txt.
inline const FigureRoute& route(int w) {
  static const std::vector<FigureRoute> routes =
      readFigureRoutes(KAITENTAI_SOURCE_DIR "/tests/simulation_routes.txt");
  for (const FigureRoute& r : routes)
    if (r.figure == w) return r;
  static const FigureRoute none;
  ADD_FAILURE() << "tests/simulation_routes.txt has no line for figure " << w;
  return none;
}

// From the start to figure w's first prompt, with the given speed and interval items.
inline std::string toFigure(int w, int speed, int interval) {
  return route(w).arrows + " ENTER " + std::to_string(speed) + " ENTER " +
         std::to_string(interval) + " ENTER";
}

inline std::string enters(int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += " ENTER";
  return keys;
}

// How often the run handed over to routine r.
inline int visits(const Headless& h, Routine r) {
  return static_cast<int>(std::count(h.visited.begin(), h.visited.end(), r));
}

constexpr float kPi = 3.14159f;
// The delay count and step angle each settings item gives.
inline float tt(int speed) {
  return static_cast<float>(speed * 20000 + 100);
}
inline float pis(int interval) {
  return static_cast<float>(double{kPi} / (interval * 10 + 40));
}

}  // namespace kt::test
