// Start-up and the main flow: the menu tables filled, the title shown, the grid next.
#pragma once

#include "program/program.h"

namespace kt {

// Called once; continues at MAINFLOW and never comes back.
Continue STARTUP(Program& p);
void MENUSET(Program& p);
// Title, then the figure grid. Also where the settings' fourth items lead.
Continue MAINFLOW(Program& p);

}  // namespace kt
