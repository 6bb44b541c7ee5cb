// Every sweep position of every figure reaches the screen, on screens whose timers wake late,
// whose clocks step by whole milliseconds, or that are too slow to keep up; and a delay costs
// one sleep, not one every few milliseconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "program/program.h"
#include "runtime/backend.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"
#include "runtime/trace.h"
#include "simulation_script.h"
#include "simulation_trace.h"

namespace kt {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kPassNs = 2000;
constexpr std::int64_t kRefreshNs = 16'666'667;

struct Shown {
  std::int64_t atNs;
  std::uint64_t passes;
};

// A screen on a fake clock that moves only when the run-time sleeps or the screen is slow.
class LateScreen : public Backend {
 public:
  std::vector<std::int64_t> lateNs{0};  // each sleep wakes this much late, in turn
  std::int64_t clockStepNs = 1;         // the clock reads in steps of this
  std::int64_t presentCostNs = 0;
  std::int64_t lookCostNs = 0;  // a slow machine: time passes at every look at the clock
  std::vector<Key> keys;        // one for each wait; when they are used up the run stops
  std::vector<Shown> frames;
  std::vector<std::uint64_t> waitPasses;
  std::size_t sleeps = 0;
  int presentedShown = 0;
  mutable std::int64_t t = 0;

  std::int64_t nowNs() const override {
    t += lookCostNs;
    return t / clockStepNs * clockStepNs;
  }
  void pause(Machine&, std::int64_t ns) override {
    if (ns <= nowNs()) return;
    t = std::max(t, ns) + lateNs[sleeps++ % lateNs.size()];
  }
  void showPresented() override { ++presentedShown; }
  std::uint64_t takeEvents(Machine&, EventsAt) override { return kNoDeadline; }
  void waitForEvents(Machine& m) override {
    waitPasses.push_back(m.delayPasses());
    if (waitPasses.size() > keys.size()) throw RunStopped{RunStopped::Reason::ScriptDone};
    t += 300 * kMs;
    m.press(keys[waitPasses.size() - 1]);
  }
  void present(const Machine& m) override {
    frames.push_back({t, m.delayPasses()});
    t += presentCostNs;
  }
  std::int64_t refreshNs() const override { return kRefreshNs; }
};

std::vector<Key> keysOf(const std::string& names) {
  std::vector<Key> out;
  std::istringstream in(names);
  for (std::string k; in >> k;) {
    if (k == "DOWN") out.push_back(Key::Down);
    if (k == "RIGHT") out.push_back(Key::Right);
  }
  return out;
}

struct SweepSeen {
  std::size_t positions = 0;
  std::uint64_t delayPasses = 0;
  std::vector<std::size_t> framesAt;  // frames shown at each position's first pass
  std::int64_t sweepNs = 0;           // from the first position's frame to the one after the last
};

// Figure w at the fastest speed and widest interval, to the wait after its sweep.
SweepSeen watchSweep(LateScreen& screen, int w) {
  screen.keys = keysOf(test::route(w).arrows);
  screen.keys.insert(screen.keys.end(), {Key::Enter, Key::Enter, Key::Enter, Key::Enter});
  std::vector<TraceOp> ops;
  Trace trace([&](const TraceOp& op) { ops.push_back(op); });
  Runtime rt(screen, &trace);
  Program p(rt);
  try {
    runProgram(p);
  } catch (const RunStopped&) {
  }
  rt.flushTicks();

  SweepSeen seen;
  test::Simulation sim = test::parseSimulation(ops);
  if (!sim.found || sim.sweep.empty() || screen.waitPasses.size() < 2) return seen;
  seen.positions = sim.sweep.size();
  seen.delayPasses = static_cast<std::uint64_t>(sim.sweep.front().delay);
  std::uint64_t start = screen.waitPasses[screen.waitPasses.size() - 2];
  std::uint64_t end = start + seen.positions * seen.delayPasses;
  seen.framesAt.assign(seen.positions, 0);
  std::int64_t firstNs = -1, afterNs = -1;
  for (const Shown& f : screen.frames) {
    if (f.passes <= start) continue;
    if (f.passes > end) {
      if (afterNs < 0) afterNs = f.atNs;
      continue;
    }
    std::uint64_t k = (f.passes - start - 1) / seen.delayPasses;
    if (f.passes == start + k * seen.delayPasses + 1) ++seen.framesAt[k];
    if (firstNs < 0) firstNs = f.atNs;
  }
  seen.sweepNs = afterNs - firstNs;
  return seen;
}

TEST(PositionsShown, EveryFigureOnLateTimersAndCoarseClocks) {
  struct Screen {
    const char* name;
    std::vector<std::int64_t> lateNs;
    std::int64_t clockStepNs;
  } screens[] = {
      {"on time", {0}, 1},
      // The page's timers: a median of 2 to 3 ms late, now and then much more.
      {"late timers", {2 * kMs, 3 * kMs, 1 * kMs, 2'500'000, 8 * kMs, 0}, 1},
      // The WebKit engine's clock steps by a millisecond.
      {"late timers, 1 ms clock", {2 * kMs, 3 * kMs, 1 * kMs, 0}, kMs},
  };
  for (const Screen& s : screens) {
    for (int w = 1; w <= 10; ++w) {
      SCOPED_TRACE(std::string(s.name) + ", figure " + std::to_string(w));
      LateScreen screen;
      screen.lateNs = s.lateNs;
      screen.clockStepNs = s.clockStepNs;
      SweepSeen seen = watchSweep(screen, w);
      ASSERT_GT(seen.positions, 50u);
      for (std::size_t k = 0; k < seen.positions; ++k)
        EXPECT_EQ(seen.framesAt[k], 1u) << "position " << k;
      // Lateness is taken back by the schedule: the sweep keeps its time.
      double wanted =
          static_cast<double>(seen.positions * seen.delayPasses) * static_cast<double>(kPassNs);
      EXPECT_NEAR(static_cast<double>(seen.sweepNs), wanted,
                  0.005 * wanted + static_cast<double>(10 * kMs));
    }
  }
}

TEST(PositionsShown, AMachineTooSlowToKeepUpStillShowsEveryPositionComplete) {
  // Figure 9's positions stay 20 ms; showing or drawing one takes longer than that, and a
  // long drawing is shown half done as it goes.
  struct Slow {
    std::int64_t presentNs, lookNs;
  } slow[] = {{15 * kMs, 0}, {25 * kMs, 0}, {60 * kMs, 0}, {0, 1 * kMs}, {2 * kMs, 3 * kMs}};
  for (const Slow& s : slow) {
    SCOPED_TRACE(std::to_string(s.presentNs / 1000) + " us a frame, " +
                 std::to_string(s.lookNs / 1000) + " us a look at the clock");
    LateScreen screen;
    screen.presentCostNs = s.presentNs;
    screen.lookCostNs = s.lookNs;
    SweepSeen seen = watchSweep(screen, 9);
    ASSERT_GT(seen.positions, 50u);
    for (std::size_t k = 0; k < seen.positions; ++k)
      EXPECT_EQ(seen.framesAt[k], 1u) << "position " << k;
    // Each was handed to the screen to be seen before the next was drawn.
    EXPECT_GE(screen.presentedShown, 1);
  }
}

TEST(PositionsShown, ADelaySleepsOnceNotInSteps) {
  LateScreen screen;
  SweepSeen seen = watchSweep(screen, 1);
  ASSERT_EQ(seen.positions, 100u);
  // One sleep per position's delay (the frame comes at its first pass, the sleep at its last),
  // and a few for the screens before and after.
  EXPECT_LE(screen.sleeps, 100u + 20);
}

}  // namespace
}  // namespace kt
