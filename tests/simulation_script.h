// Key scripts that reach a simulation, from the figures' rules.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "figure_rules.h"
#include "harness.h"

namespace kt::test {

// Figure w's way from the grid's first cell, and the prompts it waits for.
inline const Rules& route(int w) {
  return rulesOf(w);
}

// From the start to figure w's first prompt, with the given speed and interval items.
inline std::string toFigure(int w, int speed, int interval) {
  return std::string(route(w).arrows) + " ENTER " + std::to_string(speed) + " ENTER " +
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

}  // namespace kt::test
