// Measurements of the program in a real window: start-up, idle, pacing and memory.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench/keys.h"
#include "bench/measure.h"
#include "bench/modes.h"
#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/sdl/sdl_backend.h"
#include "runtime/pacer.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt::bench {

namespace {

[[noreturn]] void stop() {
  throw RunStopped{RunStopped::Reason::ScriptDone};
}

std::unique_ptr<SdlBackend> openWindow(WindowSettings settings = {}) {
  std::string error;
  auto b = SdlBackend::open(settings, error);
  if (!b) std::fprintf(stderr, "kt_bench: %s\n", error.c_str());
  return b;
}

// Runs the program in the window: each wait for a key takes the next of `keys`; once they
// are used up, `then` is called at every wait (it presses a key or stops the run).
// Stops where the after-simulation menu leads: the same figure again, or the grid.
void drive(SdlBackend& b, const std::vector<RouteKey>& keys,
           const std::function<void(Machine&)>& then) {
  Runtime rt(b);
  Program p(rt);
  std::size_t next = 0;
  b.onIdle = [&](Machine& m) {
    if (next < keys.size()) {
      m.press(keys[next].key, keys[next].ch);
      ++next;
    } else {
      then(m);
    }
  };
  int simulations = 0;
  p.onContinue = [&](const Program&, Routine next) {
    if (next == SIMULATE) ++simulations;
    if (simulations == 2 || (simulations == 1 && next == FIGSEL)) stop();
  };
  try {
    runProgram(p);
  } catch (const RunStopped&) {
  }
  b.onIdle = nullptr;
}

double expectedSweepMs(int tt) {
  return 100.0 * (tt + 1) * Pacer::kPassNs / 1e6;
}

struct SweepRun {
  double ms = 0, cpuMs = 0;
  std::uint64_t frames = 0;
};

void printSweeps(const char* what, const SweepRun (&runs)[3]) {
  static const int kTT[3] = {20100, 40100, 60100};
  std::printf("%s\n", what);
  for (int s = 0; s < 3; ++s) {
    const SweepRun& r = runs[s];
    const char* name = s == 0 ? "fast" : s == 1 ? "mid" : "slow";
    double want = static_cast<double>(kTT[s] + 1) / (kTT[0] + 1);
    double got = r.ms / runs[0].ms;
    std::printf("  %-4s %8.1f ms (100 x %d passes = %.1f ms)  ratio %.4f, %.4f wanted: %+.2f %%",
                name, r.ms, kTT[s] + 1, expectedSweepMs(kTT[s]), got, want, (got / want - 1) * 100);
    std::printf("  | %llu frames, %.0f frames/s, %.1f %% of a core\n",
                static_cast<unsigned long long>(r.frames),
                static_cast<double>(r.frames) / (r.ms / 1e3), r.cpuMs / r.ms * 100);
  }
}

}  // namespace

int firstFrame() {
  double t0 = wallMs();
  // At 1280x800, the size the bare program beside it opens at: a larger window costs more
  // to make and to fill.
  auto b = openWindow({2, false});
  if (!b) return 1;
  double opened = wallMs() - t0;
  drive(*b, {}, [](Machine&) { stop(); });
  std::printf("start to window open          %7.1f ms\n", opened);
  std::printf("start to first frame          %7.1f ms\n", b->firstFrameMs().value_or(-1));
  std::printf("start to first complete frame %7.1f ms (the figure grid, waiting for a key)\n",
              b->firstIdleFrameMs().value_or(-1));
  return 0;
}

int idleCpu() {
  auto b = openWindow();
  if (!b) return 1;
  double wall0 = 0, cpu0 = 0, wall = 0, cpu = 0;
  drive(*b, keysToFigure(1), [&](Machine&) {
    if (wall0 == 0) {
      wall0 = wallMs();
      cpu0 = cpuMs();
    } else if (wallMs() - wall0 >= 10000) {
      wall = wallMs() - wall0;
      cpu = cpuMs() - cpu0;
      stop();
    }
  });
  std::printf("idle at %s for %.0f ms: %.1f ms of processor time, %.2f %% of one core\n",
              "the wait prompt after figure 1's generating figure", wall, cpu,
              wall > 0 ? cpu / wall * 100 : 0);
  return 0;
}

// Figure 1's sweep at `speed`, from the Enter that starts it to the next wait prompt.
SweepRun sweepOfFigure1(SdlBackend& b, int speed) {
  SweepRun run;
  double start = 0, cpu0 = 0;
  std::uint64_t frames0 = 0;
  drive(b, keysToFigure(1, speed), [&](Machine& m) {
    if (start == 0) {
      start = wallMs();
      cpu0 = cpuMs();
      frames0 = b.framesShown();
      m.press(Key::Enter);
    } else {
      run = {wallMs() - start, cpuMs() - cpu0, b.framesShown() - frames0};
      stop();
    }
  });
  return run;
}

int sweepPacing() {
  static const int kTT[3] = {20100, 40100, 60100};
  {  // The sweep in the whole program.
    SweepRun runs[3];
    for (int s = 0; s < 3; ++s) {
      auto b = openWindow();
      if (!b) return 1;
      runs[s] = sweepOfFigure1(*b, s + 1);
    }
    printSweeps("sweep of figure 1 in the window (Enter to the next wait prompt)", runs);
    // What a fast sweep costs at the smallest picture and filling a full-HD screen.
    struct Size {
      const char* name;
      WindowSettings settings;
    } sizes[] = {{"scale 1 (640x400)", {1, false}},
                 {"full screen", {0, true}},
                 // The same screen at a whole scale only, 2x (--scale 1 --fullscreen): what the
                 // smoothed last step costs on top.
                 {"full screen, 2x", {1, true}}};
    for (const Size& sz : sizes) {
      auto b = openWindow(sz.settings);
      if (!b) return 1;
      SweepRun r = sweepOfFigure1(*b, 1);
      std::printf(
          "fast sweep, %-18s %7.1f ms, %llu frames, %.0f ms of processor (%.1f %% of a core)\n",
          sz.name, r.ms, static_cast<unsigned long long>(r.frames), r.cpuMs, r.cpuMs / r.ms * 100);
    }
  }
  // The pacing on its own: a sweep's lines and delays, without the program around them.
  SweepRun runs[3];
  for (int s = 0; s < 3; ++s) {
    auto b = openWindow();
    if (!b) return 1;
    Runtime rt(*b);
    double t0 = wallMs(), cpu0 = cpuMs();
    std::uint64_t frames0 = b->framesShown();
    for (int step = 0; step < 100; ++step) {
      rt.line({319, 60}, {439, 60 - step * 0.3f}, 3);
      rt.line({439, 320 - step * 0.3f}, 3);
      rt.line({319, 320}, 3);
      rt.inkey();
      for (int i = 0; i <= kTT[s]; ++i) rt.tick();
    }
    runs[s] = {wallMs() - t0, cpuMs() - cpu0, b->framesShown() - frames0};
  }
  printSweeps("sweep pacing alone (100 steps of three lines, a key poll and a delay)", runs);
  return 0;
}

int windowMemory() {
  auto b = openWindow();
  if (!b) return 1;
  drive(*b, keysToFigure(1), [](Machine& m) { m.press(Key::Enter); });
  std::printf("peak memory after a whole simulation of figure 1 in the window: %.1f MiB\n",
              peakMiB());
  return 0;
}

}  // namespace kt::bench
