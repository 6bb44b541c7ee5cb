// What a whole simulation of each figure costs with no window: every operation the program
// makes, drawn into memory, with the delays counted and never waited for.
#include <cstdio>
#include <limits>

#include "bench/keys.h"
#include "bench/measure.h"
#include "bench/modes.h"
#include "program/program.h"
#include "program/routines.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt::bench {

namespace {

// Counts operations and answers every wait with the next key, then with Enter.
class CountingBackend : public Backend {
 public:
  explicit CountingBackend(std::vector<BenchKey> keys) : keys_(std::move(keys)) {}
  // Every look at the clock finds the next poll due, so each operation is counted.
  std::int64_t nowNs() const override { return clock_ += 10'000'000; }
  void pause(Machine&, std::int64_t) override {}
  std::uint64_t takeEvents(Machine&, EventsAt at) override {
    if (at == EventsAt::Step) ++ops_;
    return kNoDeadline;
  }
  void waitForEvents(Machine& m) override {
    ++ops_;
    if (++idles_ > 200) throw RunStopped{RunStopped::Reason::ScriptDone};
    BenchKey k = next_ < keys_.size() ? keys_[next_++] : BenchKey{Key::Enter};
    m.press(k.key, k.ch);
  }
  void present(const Machine&) override {}
  bool displays() const override { return false; }
  std::uint64_t ops() const { return ops_; }

 private:
  std::vector<BenchKey> keys_;
  std::size_t next_ = 0;
  std::uint64_t ops_ = 0;
  int idles_ = 0;
  mutable std::int64_t clock_ = 0;
};

struct Cost {
  double ms;
  std::uint64_t ops, passes;
  bool simulated;
};

Cost runFigure(int figure) {
  CountingBackend backend(keysToFigure(figure));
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
                static_cast<unsigned long long>(c.ops), c.ops / (c.ms / 1e3),
                static_cast<unsigned long long>(c.passes),
                c.simulated ? "" : "  (no sweep in this build)");
  }
  std::printf("peak memory %.1f MiB\n", peakMiB());
  return 0;
}

}  // namespace kt::bench
