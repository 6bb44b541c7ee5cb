#include <cmath>

#include "program/routines.h"
#include "program/simulation/figures.h"

namespace kt {

const std::array<FigureEntry, 10>& figureTable() {
  static const std::array<FigureEntry, 10> kTable{{
      {1, CYLINDER, 4},
      {2, CONE, 4},
      {3, DCONE, 3},
      {4, FRUSTUM, 3},
      {5, SPHERE, 2},
      {6, HOLLOWDCONE, 3},
      {7, HOLLOWCONE, 3},
      {8, PIPE, 3},
      {9, TORUS, 2},
      {10, HALFTORUS, 2},
  }};
  return kTable;
}

const FigureEntry* figureNumbered(int n) {
  for (const FigureEntry& f : figureTable())
    if (f.number == n) return &f;
  return nullptr;
}

Routine figureRoutine(float w) {
  for (const FigureEntry& f : figureTable())
    if (static_cast<float>(f.number) == w) return f.routine;
  return FIGSEL;
}

}  // namespace kt
