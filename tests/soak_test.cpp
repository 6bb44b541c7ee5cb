// Ten thousand pupil cycles in one run: the grid, the settings, a whole simulation, then the
// same figure again or back to the grid. Heap in use, resident memory and the stack depth at
// the grid are the same at the end as at the start.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "figure_rules.h"
#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/backends/headless/script.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Under the sanitizers a cycle runs many times slower and the heap is theirs, not the
// program's: a short soak there still finds stray accesses and leaks.
constexpr int kCycles = kSanitized ? 1000 : 10000;

struct Figures {
  static ScriptToken key(Key k, char ch = 0) {
    ScriptToken t;
    t.key = k;
    t.ch = ch;
    return t;
  }
  static const test::Rules& route(int w) { return test::rulesOf(w); }
  // From the grid's first cell to figure w (1 to 10).
  static void moveTo(std::vector<ScriptToken>& s, int w) {
    for (const ScriptToken& t : parseScript(route(w).arrows).tokens) s.push_back(t);
  }
  // Grid to settings: speed and interval item 1, the fastest sweep.
  static void settings(std::vector<ScriptToken>& s) {
    for (int i = 0; i < 3; ++i) s.push_back(key(Key::Enter));
  }
};

struct Probe {
  std::size_t heap = 0;
  long rssPages = 0;
  std::ptrdiff_t stack = 0;
};

long residentPages() {
  long size = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident;
}

// Runs a script from start-up; calls atGrid(n) at the first idle of the n-th grid (from 0).
template <class AtGrid>
RunStopped::Reason run(std::vector<ScriptToken> keys, AtGrid atGrid) {
  HeadlessBackend backend(std::move(keys));
  Runtime rt(backend);
  Program p(rt);
  Routine current = nullptr;
  int grids = 0;
  bool gridSeen = true;
  p.onContinue = [&](const Program&, Routine r) {
    current = r;
    if (r == &FIGSEL) gridSeen = false;
  };
  backend.onIdle = [&](Machine&) {
    if (current == &FIGSEL && !gridSeen) {
      gridSeen = true;
      atGrid(grids++);
    }
  };
  try {
    runProgram(p);
  } catch (const RunStopped& s) {
    return s.reason;
  }
  return RunStopped::Reason::ScriptDone;
}

[[gnu::noinline]] void soak() {
  // Even cycles start at the grid and end by repeating the figure; odd cycles are that
  // repeat, and go back to the grid.
  std::vector<ScriptToken> s;
  for (int c = 0; c < kCycles; ++c) {
    int w = (c / 2) % 10 + 1;
    if (c % 2 == 0) {
      Figures::moveTo(s, w);
      Figures::settings(s);
    }
    for (int i = 0; i < Figures::route(w).prompts; ++i) s.push_back(Figures::key(Key::Enter));
    if (c % 2 == 0) {
      s.push_back(Figures::key(Key::Enter));
    } else {
      s.push_back(Figures::key(Key::Down));
      s.push_back(Figures::key(Key::Enter));
    }
  }
  s.push_back(Figures::key(Key::F10));
  s.shrink_to_fit();

  const void* base = __builtin_frame_address(0);
  Probe first, last;
  int grids = 0;
  auto probe = [&](Probe& out) {
    out.heap = mallinfo2().uordblks;
    out.rssPages = residentPages();
    out.stack =
        static_cast<const char*>(base) - static_cast<const char*>(__builtin_frame_address(0));
  };
  auto start = std::chrono::steady_clock::now();
  // Measure from the grid reached once every figure has run, so that what a path allocates
  // once, the first time it runs, counts as warming up rather than as growth. Every grid is
  // probed, so that the probe's own first reading is part of the warming up too.
  constexpr int kWarm = 10;
  RunStopped::Reason reason = run(s, [&](int n) {
    grids = n + 1;
    probe(n == kWarm ? first : last);
  });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_EQ(reason, RunStopped::Reason::ProgramEnd);
  EXPECT_EQ(grids, kCycles / 2 + 1);
  long page = sysconf(_SC_PAGESIZE) / 1024;
  std::printf(
      "soak: %d cycles (%d simulations) in %.1f s\n"
      "soak: heap in use %zu -> %zu bytes, resident %ld -> %ld KiB, stack depth at the grid "
      "%td -> %td bytes\n",
      kCycles, kCycles, seconds, first.heap, last.heap, first.rssPages * page, last.rssPages * page,
      first.stack, last.stack);
  EXPECT_EQ(first.stack, last.stack);
  if (kSanitized) {
    std::printf("soak: memory figures are not the program's own under the sanitizers\n");
    return;
  }
  // The allocator keeps a few freed chunks per size at hand (glibc's tcache), and those count
  // as in use: which ones sit there when a probe reads varies with the heap's layout (even with
  // the length of the command line), by a chunk or two. A leak of even one chunk in a hundred
  // cycles is a hundred chunks over the soak, far beyond that.
  constexpr std::size_t kAllocatorSlack = 256;
  EXPECT_LE(last.heap, first.heap + kAllocatorSlack);
  // Resident pages also move with what the system does to the process (page reclaim, lazily
  // mapped library pages), so allow a few; a leak of any size shows in the heap above.
  EXPECT_LE(last.rssPages, first.rssPages + 16);
}

TEST(Soak, TenThousandCyclesKeepMemoryAndStack) {
  soak();
}

}  // namespace
}  // namespace kt
