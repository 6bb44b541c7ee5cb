// The ten figure routines; program/figure_records.h ties each to its number and grid cell.
#pragma once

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
// A figure of one's own (Program::own).
Continue OWNFIGURE(Program& p);

}  // namespace kt
