#include "program/menus/figsel.h"
#include "program/simulation/figures.h"

namespace kt {

const std::array<FigureEntry, 10>& figureTable() {
  static const std::array<FigureEntry, 10> kTable{{
      {1, CYLINDER},
      {2, CONE},
      {3, DCONE},
      {4, FRUSTUM},
      {5, SPHERE},
      {6, HOLLOWDCONE},
      {7, HOLLOWCONE},
      {8, PIPE},
      {9, TORUS},
      {10, HALFTORUS},
  }};
  return kTable;
}

Routine figureRoutine(float w) {
  for (const FigureEntry& f : figureTable())
    if (static_cast<float>(f.number) == w) return f.routine;
  return FIGSEL;
}

}  // namespace kt
