// The figure grid: on Enter the settings, then the simulation of the figure chosen.
#pragma once

#include "program/program.h"

namespace kt {

Continue FIGSEL(Program& p);

}  // namespace kt
