// The title screen, drawn and left at once with MENU = 1.
#pragma once

#include "program/program.h"

namespace kt {

void TITLE(Program& p);

}  // namespace kt
