// The simulation screen around the figures: its frame, the wait prompt, the F6 pause and its
// hint, and the menu after a simulation.
#pragma once

#include "program/program.h"

namespace kt {

// Clears the screen for figure W and continues at its routine.
Continue SIMULATE(Program& p);
// Drops keys typed ahead, then waits for Enter beside the ▼ mark.
void WAITENTER(Program& p);
// F6 during a sweep: holds it until Enter.
void PAUSE(Program& p);
// The hint "Ｆ６で停止" under the figure.
void F6MARK(Program& p);
// The same figure again, or the grid.
Continue AFTERSIM(Program& p);

}  // namespace kt
