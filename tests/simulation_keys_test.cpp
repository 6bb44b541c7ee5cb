// Keys during a simulation: the F6 pause, keys dropped by the sweep and the prompts, and the
// after-simulation menu's two ways on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "program/routines.h"
#include "simulation_script.h"
#include "simulation_trace.h"

namespace kt::test {
namespace {

// Figure 1 at the first speed and interval: 100 positions of 20101 passes.
constexpr std::int64_t kPasses = 20101;
constexpr int kPositions = 100;
const std::string kCylinder = toFigure(1, 1, 1);
const int kPrompts = route(1).prompts;

std::string at(const char* key, std::int64_t passes) {
  return std::string(" ") + key + "@" + std::to_string(passes);
}

struct PauseCase {
  int w;
  std::int64_t passes;  // delay passes of one position of w at the first settings
  int positions;
  std::int64_t after;  // F6 typed this many passes after the Enter that starts the sweep
};

void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << "figure " << c.w << ", F6 after " << c.after << " passes";
}

class Pause : public ::testing::TestWithParam<PauseCase> {};

// A key typed during a position's delay is read by the next position's poll.
TEST_P(Pause, HoldsTheSweepAfterThePositionsLinesAndBeforeItsDelay) {
  const PauseCase c = GetParam();
  const std::size_t paused = static_cast<std::size_t>((c.after - 1) / c.passes + 1);
  Headless run(toFigure(c.w, 1, 1) + " ENTER" + at("F6", c.after) + " ENTER" +
               enters(route(c.w).prompts - 1));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  EXPECT_TRUE(sim.menu);
  EXPECT_EQ(sim.stageWaits, route(c.w).prompts);
  ASSERT_EQ(sim.pauseWaits, 1);
  ASSERT_EQ(static_cast<int>(sim.sweep.size()), c.positions);
  EXPECT_TRUE(sim.stray.empty()) << "lines drawn between the poll and the delay";
  for (std::size_t k = 0; k < sim.sweep.size(); ++k) {
    EXPECT_EQ(sim.sweep[k].paused, k == paused) << "position " << k;
    EXPECT_EQ(sim.sweep[k].delay, c.passes) << "position " << k;
  }
  EXPECT_EQ(sim.sweep[paused].polled, kF6);
  // The pause's prompt behaves as every prompt: delay, beep, mark, Enter.
  const Prompt& pr = sim.prompts[1];
  EXPECT_TRUE(pr.pause);
  EXPECT_EQ(pr.delayBefore, 501);
  EXPECT_TRUE(pr.beepBeforeMark);
  EXPECT_EQ(pr.read, std::vector<std::string>{kEnter});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Pause,
    ::testing::Values(PauseCase{1, kPasses, kPositions, 5000},
                      // The last pass of position 0's delay, then the first of position 1's.
                      PauseCase{1, kPasses, kPositions, kPasses},
                      PauseCase{1, kPasses, kPositions, kPasses + 1},
                      PauseCase{5, 40201, 54, 2 * 40201 + 3},
                      PauseCase{9, 10051, 190, 3 * 10051 + 7}));

TEST(SimulationKeys, SecondF6BeforeTheBeepIsDropped) {
  Headless run(kCylinder + " ENTER" + at("F6", 5000) + at("F6", 100) + enters(kPrompts));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  EXPECT_TRUE(sim.menu);
  EXPECT_EQ(sim.pauseWaits, 1);
  ASSERT_GE(sim.prompts.size(), 2u);
  EXPECT_EQ(sim.prompts[1].flushed, std::vector<std::string>{kF6});
}

TEST(SimulationKeys, EnterDuringTheSweepIsDropped) {
  Headless run(kCylinder + " ENTER" + at("ENTER", 5000) + enters(kPrompts - 1));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  EXPECT_TRUE(sim.menu);
  EXPECT_EQ(sim.pauseWaits, 0);
  ASSERT_EQ(static_cast<int>(sim.sweep.size()), kPositions);
  EXPECT_EQ(sim.sweep[1].polled, kEnter);

  // Without a fresh Enter the prompt after the sweep is never passed.
  Headless shortRun(kCylinder + " ENTER" + at("ENTER", 5000) + enters(kPrompts - 2));
  shortRun.run();
  Simulation shortSim = parseSimulation(shortRun.ops);
  EXPECT_FALSE(shortSim.menu);
  EXPECT_EQ(shortSim.stageWaits, kPrompts - 1);
  EXPECT_FALSE(visits(shortRun, AFTERSIM) > 0);
}

// F6 at a prompt is read there and dropped; typed during the outline or thickening, it waits
// in the queue until the next prompt empties it.
TEST(SimulationKeys, F6OutsideTheSweepIsDropped) {
  Headless run(kCylinder + " F6 ENTER ENTER" + at("F6", 100) + " ENTER" + at("F6", 100) + " ENTER");
  run.run();
  Simulation sim = parseSimulation(run.ops);
  EXPECT_TRUE(sim.menu);
  EXPECT_EQ(sim.pauseWaits, 0);
  EXPECT_EQ(sim.stageWaits, 4);
  ASSERT_EQ(sim.prompts.size(), 4u);
  EXPECT_EQ(sim.prompts[0].read, (std::vector<std::string>{kF6, kEnter}));
  EXPECT_EQ(sim.prompts[2].flushed, std::vector<std::string>{kF6});
  EXPECT_EQ(sim.prompts[3].flushed, std::vector<std::string>{kF6});
  for (const Position& pos : sim.sweep) EXPECT_TRUE(pos.polled.empty());
}

TEST(SimulationKeys, F6AtTheLastPositionNeedsTwoEnters) {
  const std::string keys = kCylinder + " ENTER" + at("F6", (kPositions - 1) * kPasses - 10);
  Headless run(keys + enters(kPrompts));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  EXPECT_TRUE(sim.menu);
  ASSERT_EQ(static_cast<int>(sim.sweep.size()), kPositions);
  EXPECT_TRUE(sim.sweep.back().paused);
  EXPECT_EQ(sim.sweep.back().delay, kPasses);
  EXPECT_FALSE(sim.outline.empty());

  Headless shortRun(keys + enters(kPrompts - 1));
  shortRun.run();
  EXPECT_FALSE(parseSimulation(shortRun.ops).menu);
}

bool asksSettings(const std::vector<TraceOp>& ops, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < ops.size(); ++i)
    if (ops[i].op == "print" && ops[i].s("text") == "移動速度") return true;
  return false;
}

TEST(AfterSimulation, OffersTheTwoWaysOn) {
  Headless run(kCylinder + enters(kPrompts));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  ASSERT_TRUE(sim.menu);
  // Each item on its own row from 21, numbered at column 43, its text from column 50.
  std::vector<std::pair<std::int64_t, std::string>> items;
  std::int64_t row = -1;
  for (std::size_t i = sim.end; i < run.ops.size(); ++i) {
    const TraceOp& op = run.ops[i];
    if (op.op == "locate" && op.i("col") == 43) row = op.i("row");
    if (op.op == "print" && op.s("text").size() > 6 && row >= 0) {
      items.emplace_back(row, op.s("text"));
      row = -1;
    }
  }
  using Item = std::pair<std::int64_t, std::string>;
  EXPECT_EQ(items, (std::vector<Item>{{21, "同じ図形のシミュレ－ション"},
                                      {22, "別の図形のシミュレ－ション"}}));
}

TEST(AfterSimulation, SameFigureRepeatsWithTheSameSettings) {
  Headless run(toFigure(1, 2, 3) + enters(kPrompts) + " 1 ENTER" + enters(kPrompts));
  run.run();
  EXPECT_EQ(visits(run, SIMULATE), 2);
  EXPECT_EQ(visits(run, FIGSEL), 1);
  Simulation first = parseSimulation(run.ops);
  Simulation again = parseSimulation(run.ops, first.end);
  ASSERT_TRUE(again.found);
  EXPECT_FALSE(asksSettings(run.ops, first.end, run.ops.size()));
  EXPECT_TRUE(again.menu);
  ASSERT_EQ(again.sweep.size(), 140u);
  EXPECT_EQ(again.sweep.front().delay, 40101);
}

TEST(AfterSimulation, OtherFigureGoesBackToTheGrid) {
  Headless run(kCylinder + enters(kPrompts) + " 2 ENTER RIGHT ENTER 3 ENTER 2 ENTER" +
               enters(kPrompts));
  run.run();
  EXPECT_EQ(visits(run, FIGSEL), 2);
  Simulation first = parseSimulation(run.ops);
  EXPECT_TRUE(asksSettings(run.ops, first.end, run.ops.size()));
  Simulation cone = parseSimulation(run.ops, first.end);
  ASSERT_TRUE(cone.found);
  EXPECT_TRUE(cone.menu);
  ASSERT_EQ(cone.sweep.size(), 120u);
  EXPECT_EQ(cone.sweep.front().delay, 60101);
  EXPECT_EQ(cone.thick.size(), 12u);  // the cone's four passes, not the cylinder's boxes
}

TEST(SimulationFrame, AxisMarkAndHint) {
  Headless run(kCylinder);
  run.run();
  const std::size_t i = findSimulation(run.ops, 0);
  ASSERT_LT(i + 49, run.ops.size());
  for (std::size_t row = 1; row <= 23; ++row) {
    const TraceOp& locate = run.ops[i + 2 * row];
    const TraceOp& print = run.ops[i + 2 * row + 1];
    EXPECT_EQ(locate.i("col"), 39);
    EXPECT_EQ(locate.i("row"), row);
    EXPECT_EQ(print.s("text"), "│");
    EXPECT_EQ(print.i("end"), 2);
  }
  EXPECT_EQ(run.ops[i + 48].op, "locate");
  EXPECT_EQ(run.ops[i + 48].i("row"), 0);
  const TraceOp& hint = run.ops[i + 49];
  EXPECT_TRUE(isMark(hint, kHint, 9));
  EXPECT_EQ(hint.f("x"), 520);
  EXPECT_EQ(hint.f("y"), 382);
}

}  // namespace
}  // namespace kt::test
