// The delay loop on its own, so that the fuzzer can leave its millions of passes
// uninstrumented and still see every branch of the dispatch.
#include "core/program.h"

namespace kt {

void delay(Program& p, float n) {
  countLoop(p.v.T, 0.0f, n, 1.0f, [&] { p.rt.tick(); });
}

}  // namespace kt
