// The benchmark's measurements, one per command.
#pragma once

namespace kt::bench {

int headlessCost();
int firstFrame();
int idleCpu();
int sweepPacing();
int windowMemory();

// Whether this build has the simulations (a figure's sweep), not just the menus.
bool simulationsPresent();

}  // namespace kt::bench
