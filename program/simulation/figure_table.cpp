/*
 * Ties each figure number to its routine and the name of its solid in one table, which the lookups
 * search from the front, each with its own result for an unknown number.
 */
#include <cmath>

#include "program/routines.h"
#include "program/simulation/figures.h"
#include "runtime/sjis.h"

namespace kt {

const std::array<FigureEntry, 10>& figureTable() {
  static const std::array<FigureEntry, 10> kTable{{
      {1, CYLINDER, 4, "円柱"},
      {2, CONE, 4, "円すい"},
      {3, DCONE, 3, "二つの円すいを合わせた立体"},
      {4, FRUSTUM, 3, "円すい台"},
      {5, SPHERE, 2, "球"},
      {6, HOLLOWDCONE, 3, "穴のあいた二つの円すい"},
      {7, HOLLOWCONE, 3, "穴のあいた円すい"},
      {8, PIPE, 3, "穴のあいた円柱"},
      {9, TORUS, 2, "ドーナツ形の立体"},
      {10, HALFTORUS, 2, "断面が半円の輪"},
  }};
  return kTable;
}

// The pointer leads into the static table, so it stays valid and is not to be freed.
const FigureEntry* figureNumbered(int n) {
  for (const FigureEntry& f : figureTable())
    if (f.number == n) return &f;
  return nullptr;
}

// Small whole numbers are exact in a float, so plain equality works; an unmatched W leads back to
// the grid.
Routine figureRoutine(float w) {
  for (const FigureEntry& f : figureTable())
    if (static_cast<float>(f.number) == w) return f.routine;
  return FIGSEL;
}

Sjis solidName(float w) {
  for (const FigureEntry& f : figureTable())
    if (static_cast<float>(f.number) == w) return sj(f.solid);
  return {};
}

}  // namespace kt
