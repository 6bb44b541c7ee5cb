// The ten figure routines and the table that ties each to its figure number and grid cell.
#pragma once

#include <array>

#include "core/program.h"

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

struct FigureEntry {
  int number;       // W
  int column, row;  // cell of the figure grid, from the top left
  Routine routine;
};

// The one place that names the ten figures.
const std::array<FigureEntry, 10>& figureTable();

// The routine for figure number w; the figure grid for a number that names no figure.
Routine figureRoutine(float w);

}  // namespace kt
