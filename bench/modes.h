// The benchmark's measurements, one per command.
#pragma once

namespace kt::bench {

int headlessCost();
int firstFrame();
int idleCpu();
int sweepPacing();
int windowMemory();

}  // namespace kt::bench
