// The ten figure routines and the table that ties each to its figure number and grid cell.
#pragma once

#include <array>

#include "program/program.h"

namespace kt {

Continue CYLINDER(Program& p);
Continue CONE(Program& p);
Continue DCONE(Program& p);
Continue FRUSTUM(Program& p);
Continue SPHERE(Program& p);
Continue HOLLOWDCONE(Program& p);
Continue HOLLOWCONE(Program& p);
Continue PIPE(Program& p);
Continue TORUS(Program& p);
Continue HALFTORUS(Program& p);

// The grid numbers its cells row by row, five to a row; W is the number of the cell chosen.
struct FigureEntry {
  int number;
  Routine routine;
  int prompts;        // the Enters its stages wait for before the after-simulation menu
  const char* solid;  // the solid it makes, as the page names the scene
};
constexpr int kGridColumns = 5;

// The one place that names the ten figures.
const std::array<FigureEntry, 10>& figureTable();

// Figure n's entry, or null.
const FigureEntry* figureNumbered(int n);

// The routine for figure number w; the figure grid for a number that names no figure.
Routine figureRoutine(float w);
// The name of the solid that figure number w makes; empty for a number that names no figure.
Sjis solidName(float w);

}  // namespace kt
