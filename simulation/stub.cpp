// Placeholder until the simulations land.
#include "core/routines.h"

namespace kt {
Continue SIMULATE(Program& p) {
  p.rt.end();
}
}  // namespace kt
