// The delay loop on its own, so that the fuzzer can leave its millions of passes
// uninstrumented and still see every branch of the dispatch.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "program/program.h"

namespace kt {

namespace {

// Counting up by 1 in a float stops at 2^24, where adding 1 no longer changes the value.
constexpr std::uint64_t kFloatSteps = std::uint64_t{1} << 24;

// The value the counting loop leaves in its variable after `passes` passes.
float countedTo(std::uint64_t passes) {
  return static_cast<float>(std::min(passes, kFloatSteps));
}

// The passes of the counting loop from 0 to n by 1: the body runs once before the first
// test, then on while the variable has not passed n; a limit the variable never passes
// gives a loop without end.
std::uint64_t passesTo(float n) {
  if (!(n >= 1.0f)) return 1;
  if (n >= static_cast<float>(kFloatSteps)) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(n) + 1;
}

}  // namespace

// The passes are run in bulk up to each one where something can happen; there T holds what
// the loop would hold at that pass, in case the run stops in it.
void delay(Program& p, float n) {
  if (p.delayLoop) return p.delayLoop(p, n);
  std::uint64_t total = passesTo(n);
  std::uint64_t done = 0;
  while (done < total) {
    done += p.rt.quietPasses(total - done);
    if (done == total) break;
    p.v.T = countedTo(done);
    p.rt.tick();
    ++done;
  }
  p.v.T = countedTo(done);
}

}  // namespace kt
