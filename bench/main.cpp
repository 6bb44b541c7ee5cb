// kt_bench COMMAND: one measurement per process, so each starts from a fresh one.
#include <cstdio>
#include <cstring>

#include "bench/modes.h"

int main(int argc, char** argv) {
  struct Mode {
    const char* name;
    int (*run)();
  } modes[] = {
      {"headless", kt::bench::headlessCost}, {"first-frame", kt::bench::firstFrame},
      {"idle", kt::bench::idleCpu},          {"sweep", kt::bench::sweepPacing},
      {"memory", kt::bench::windowMemory},
  };
  if (argc == 2)
    for (const Mode& m : modes)
      if (std::strcmp(argv[1], m.name) == 0) return m.run();
  std::fprintf(stderr, "usage: kt_bench headless|first-frame|idle|sweep|memory\n");
  return 2;
}
