// The ten small generating figures of the grid.
#pragma once

#include "program/program.h"

namespace kt {

void drawMiniatures(Program& p);

}  // namespace kt
