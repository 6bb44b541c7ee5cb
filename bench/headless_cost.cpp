// What a whole simulation of each figure costs with no window: every operation the program
// makes, drawn into memory, with the delays counted and never waited for.
#include <cstdio>
#include <limits>

#include "bench/measure.h"
#include "bench/modes.h"
#include "lesson/figure_keys.h"
#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt::bench {

namespace {

// The headless backend, counting operations.
class CountingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  // Every look at the clock finds the next poll due, so each operation is counted.
  std::int64_t nowNs() const override { return clock_ += 10'000'000; }
  bool eventsBetweenSteps() const override { return true; }
  std::uint64_t takeEvents(Machine& m, EventsAt at) override {
    if (at == EventsAt::Step) ++ops_;
    return HeadlessBackend::takeEvents(m, at);
  }
  void waitForEvents(Machine& m) override {
    ++ops_;
    HeadlessBackend::waitForEvents(m);
  }
  std::uint64_t ops() const { return ops_; }

 private:
  std::uint64_t ops_ = 0;
  mutable std::int64_t clock_ = 0;
};

struct Cost {
  double ms;
  std::uint64_t ops, passes;
  bool simulated;
};

Cost runFigure(int figure) {
  // Through the simulation to its menu, and Enter there for the same figure again.
  std::vector<RouteKey> keys = figureRoute(*figureNumbered(figure));
  keys.push_back({Key::Enter});
  CountingBackend backend(routeTokens(keys));
  Runtime rt(backend);
  Program p(rt);
  int simulations = 0;
  // Stop where the after-simulation menu leads: the same figure again, or the grid.
  p.onContinue = [&](const Program&, Routine next) {
    if (next == SIMULATE) ++simulations;
    if (simulations == 2 || (simulations == 1 && next == FIGSEL))
      throw RunStopped{RunStopped::Reason::ProgramEnd};
  };
  double t0 = wallMs();
  try {
    runProgram(p);
  } catch (const RunStopped&) {
  }
  // Fewer passes than any sweep has: the simulation is not there.
  bool swept = rt.delayPasses() > 1'000'000;
  return {wallMs() - t0, backend.ops(), rt.delayPasses(), swept};
}

}  // namespace

int headlessCost() {
  std::printf("headless cost of a whole simulation (fastest speed, widest interval)\n");
  std::printf("%-7s %10s %10s %14s %12s\n", "figure", "ms", "operations", "operations/s",
              "delay passes");
  for (int figure = 1; figure <= 10; ++figure) {
    runFigure(figure);  // warm up
    Cost c = runFigure(figure);
    std::printf("%-7d %10.2f %10llu %14.0f %12llu%s\n", figure, c.ms,
                static_cast<unsigned long long>(c.ops), static_cast<double>(c.ops) / (c.ms / 1e3),
                static_cast<unsigned long long>(c.passes),
                c.simulated ? "" : "  (no sweep in this build)");
  }
  std::printf("peak memory %.1f MiB\n", peakMiB());
  return 0;
}

}  // namespace kt::bench
