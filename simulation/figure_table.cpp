/*
 * Holds the fixed table of figure numbers, grid cells and routines, five columns by two rows, and
 * searches it by number.
 */
#include <cmath>

#include "core/routines.h"
#include "simulation/figures.h"

namespace kt {

const std::array<FigureEntry, 10>& figureTable() {
  static const std::array<FigureEntry, 10> kTable{{
      {1, 0, 0, CYLINDER},
      {2, 1, 0, CONE},
      {3, 2, 0, DCONE},
      {4, 3, 0, FRUSTUM},
      {5, 4, 0, SPHERE},
      {6, 0, 1, HOLLOWDCONE},
      {7, 1, 1, HOLLOWCONE},
      {8, 2, 1, PIPE},
      {9, 3, 1, TORUS},
      {10, 4, 1, HALFTORUS},
  }};
  return kTable;
}

// Whole numbers this small are exact in a float, so 3 finds DCONE, while 2.5 or 11 matches nothing
// and falls through to FIGSEL.
Routine figureRoutine(float w) {
  for (const FigureEntry& f : figureTable())
    if (static_cast<float>(f.number) == w) return f.routine;
  return FIGSEL;
}

}  // namespace kt
