// libFuzzer entry for the outside input the program reads before any key: key scripts, command
// lines and output paths (input_checks.h); any broken rule aborts with the faults, so libFuzzer
// keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz/input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kt::fuzz::Sandbox box;
  kt::fuzz::Faults faults = kt::fuzz::checkInput(data, size, box);
  if (!faults.empty()) {
    for (const std::string& f : faults) std::fprintf(stderr, "rule broken: %s\n", f.c_str());
    std::abort();
  }
  return 0;
}
