// libFuzzer entry: each input is a key script (key_bytes.h) run from start-up; any broken
// invariant aborts with the faults, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz/checked_run.h"
#include "fuzz/key_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kt::fuzz::CheckedRun run = kt::fuzz::runChecked(kt::fuzz::decodeKeys(data, size));
  if (!run.faults.empty()) {
    for (const std::string& f : run.faults)
      std::fprintf(stderr, "invariant broken: %s\n", f.c_str());
    std::abort();
  }
  return 0;
}
