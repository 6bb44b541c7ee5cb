// Every figure under each of the nine speed and interval settings, run from the grid to the
// after-simulation menu and checked against its rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "figure_rules.h"
#include "harness.h"
#include "program/figure_records.h"
#include "program/routines.h"
#include "program/simulation/figures.h"
#include "simulation_routes.h"
#include "simulation_script.h"
#include "simulation_trace.h"

namespace kt::test {
namespace {

// Every point an operation touches, for the on-screen check.
std::vector<Point> extent(const TraceOp& op) {
  if (op.op == "circle") {
    const float r = op.f("r"), ry = r * op.f("ratio");
    const Point c = centre(op);
    return {{c.x - r, c.y - ry}, {c.x + r, c.y + ry}};
  }
  std::vector<Point> pts{to(op)};
  if (op.has("x1")) pts.push_back(from(op));
  return pts;
}

bool onScreen(Point q) {
  return q.x >= 0 && q.x <= 639 && q.y >= 0 && q.y <= 399;
}

// Chords k, k + n, k + 2n, ... trace one ellipse: each meets the next, and the last meets the
// first where the chain began.
void expectClosedChains(const std::vector<const TraceOp*>& chords, std::size_t n) {
  ASSERT_EQ(chords.size() % n, 0u);
  const std::size_t count = chords.size() / n;
  for (std::size_t k = 0; k < n; ++k) {
    auto at = [&](std::size_t m) { return *chords[m * n + k]; };
    Point start{}, end{};
    for (std::size_t m = 0; m + 1 < count; ++m) {
      const Point a1 = from(at(m)), a2 = to(at(m)), b1 = from(at(m + 1)), b2 = to(at(m + 1));
      // The shared corner is where the two chords meet.
      double best = 1e9;
      Point freeA{}, freeB{};
      for (auto [pa, qa] : {std::pair{a1, a2}, std::pair{a2, a1}})
        for (auto [pb, qb] : {std::pair{b1, b2}, std::pair{b2, b1}})
          if (distance(pa, pb) < best) {
            best = distance(pa, pb);
            freeA = qa;
            freeB = qb;
          }
      ASSERT_LT(best, 0.01) << "ellipse " << k << " breaks after chord " << m;
      if (m == 0) start = freeA;
      end = freeB;
    }
    EXPECT_LT(distance(start, end), 0.05) << "ellipse " << k << " is not closed";
  }
}

struct Case {
  int w, speed, interval;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "figure " << c.w << ", speed " << c.speed << ", interval " << c.interval;
}

class FigureRun : public ::testing::TestWithParam<Case> {};

TEST_P(FigureRun, FollowsItsRules) {
  const auto [w, speed, interval] = GetParam();
  const Rules& r = rulesOf(w);
  const int prompts = r.prompts;
  Headless run(toFigure(w, speed, interval) + enters(prompts));
  const RunStopped::Reason reason = run.run();
  EXPECT_EQ(visits(run, AFTERSIM), 1) << r.name;
  // The grid cell leads, through SIMULATE, to this figure's own routine.
  auto simulate = std::find(run.visited.begin(), run.visited.end(), SIMULATE);
  ASSERT_NE(simulate, run.visited.end());
  ASSERT_NE(simulate + 1, run.visited.end());
  EXPECT_EQ(simulate[1], r.routine) << r.name;
  EXPECT_EQ(reason, RunStopped::Reason::ScriptDone);

  Simulation sim = parseSimulation(run.ops);
  ASSERT_TRUE(sim.found);
  EXPECT_TRUE(sim.menu) << r.name << " did not reach the menu";
  EXPECT_EQ(sim.stageWaits, prompts);
  EXPECT_EQ(sim.pauseWaits, 0);
  EXPECT_TRUE(sim.stray.empty()) << sim.stray.size() << " draws out of place";

  // Every prompt: its delay, the emptied queue, the beep, the mark and the Enter that ends it.
  ASSERT_EQ(sim.prompts.size(), static_cast<std::size_t>(prompts));
  for (const Prompt& pr : sim.prompts) {
    EXPECT_EQ(pr.delayBefore, 501);
    EXPECT_TRUE(pr.emptiedBeforeBeep);
    EXPECT_TRUE(pr.beepBeforeMark);
    EXPECT_EQ(pr.read, std::vector<std::string>{kEnter});
    EXPECT_TRUE(pr.removed);
  }

  // Generating figure in colour 11.
  EXPECT_FALSE(sim.figure.empty());
  for (const TraceOp* op : sim.figure) EXPECT_EQ(op->i("color"), 11);

  // Sweep: positions, colour split, angles and delays.
  const int n = r.positions[interval - 1];
  ASSERT_EQ(static_cast<int>(sim.sweep.size()), n) << r.name;
  const float step = sweepStep(r, interval);
  float h = sweepStart(r, interval);
  const float first = h;
  for (int k = 1; k < n; ++k) h = h + step;
  const float last = h;
  EXPECT_GT(static_cast<float>(last + step), static_cast<float>(2 * double{kPi}));
  const std::int64_t passes = delayPasses(r, speed);
  for (int k = 0; k < n; ++k) {
    const Position& pos = sim.sweep[static_cast<std::size_t>(k)];
    ASSERT_FALSE(pos.draws.empty());
    EXPECT_TRUE(pos.polledOnce);
    EXPECT_EQ(pos.delay, passes) << "position " << k;
    for (const TraceOp* op : pos.draws) {
      EXPECT_EQ(op->i("color"), k < n / 2 ? 3 : 11) << "position " << k;
      if (op->op == "line") {
        EXPECT_EQ(op->i("mode"), 0);
      }
    }
  }
  auto expectAt = [&](const Position& pos, float angle, const char* which) {
    std::vector<Point> got = r.probe(pos), want = r.expected(angle);
    for (std::size_t m = 0; m < want.size(); ++m)
      EXPECT_LT(distance(got[m], want[m]), 2e-3)
          << r.name << " " << which << " point " << m << ": (" << got[m].x << ", " << got[m].y
          << ") for (" << want[m].x << ", " << want[m].y << ")";
  };
  expectAt(sim.sweep.front(), first, "first");
  expectAt(sim.sweep.back(), last, "last");

  // Outline: as many chords per ellipse as positions, each ellipse closed.
  EXPECT_EQ(sim.outline.size(), static_cast<std::size_t>(n * r.chords));
  if (r.chords) expectClosedChains(sim.outline, static_cast<std::size_t>(r.chords));

  // Thickening: passes moving by the stated offsets.
  ASSERT_EQ(sim.thick.size(), static_cast<std::size_t>(r.thickPasses * r.opsPerThickPass));
  for (int j = 0; j < r.thickPasses; ++j) {
    const TraceOp& op = *sim.thick[static_cast<std::size_t>(j * r.opsPerThickPass)];
    const Point want{r.thickAt.x + j * r.thickStep.x, r.thickAt.y + j * r.thickStep.y};
    const Point got = op.op == "circle" ? centre(op) : from(op);
    EXPECT_EQ(got.x, want.x) << "pass " << j;
    EXPECT_EQ(got.y, want.y) << "pass " << j;
    if (r.thickRadius != 0) {
      EXPECT_EQ(op.f("r"), r.thickRadius - static_cast<float>(j));
    }
  }

  // Nothing drawn off the screen.
  for (std::size_t i = findSimulation(run.ops, 0); i < sim.end; ++i) {
    if (!isDraw(run.ops[i])) continue;
    for (Point q : extent(run.ops[i])) EXPECT_TRUE(onScreen(q)) << run.ops[i].json();
  }
}

// One Enter fewer than the figure has stages leaves it waiting at its last prompt.
TEST(FigureStages, OneEnterFewerStopsShortOfTheMenu) {
  for (const Rules& r : rules()) {
    const int prompts = r.prompts;
    Headless run(toFigure(r.w, 1, 1) + enters(prompts - 1));
    run.run();
    Simulation sim = parseSimulation(run.ops);
    EXPECT_FALSE(sim.menu) << r.name;
    EXPECT_EQ(sim.stageWaits, prompts - 1) << r.name;
    EXPECT_EQ(sim.prompts.size(), static_cast<std::size_t>(prompts)) << r.name;
    EXPECT_EQ(visits(run, AFTERSIM), 0) << r.name;
  }
}

// Each figure number leads to its own routine; a number naming no figure leads back to the
// grid rather than nowhere.
TEST(FigureTable, NumbersLeadToTheirRoutines) {
  ASSERT_EQ(figureRecords().size(), rules().size());
  for (const Rules& r : rules()) EXPECT_EQ(figureRoutine(static_cast<float>(r.w)), r.routine);
  EXPECT_EQ(figureRoutine(0), FIGSEL);
  EXPECT_EQ(figureRoutine(11), FIGSEL);
  EXPECT_EQ(figureRoutine(2.5f), FIGSEL);
}

// The routes file written from the figure records, which the gallery, the benchmark and the
// browser test drive the program by: one line for each figure, in order, with its way and its
// prompts as the rules give them.
TEST(FigureTable, RoutesFileFollowsTheRules) {
  std::vector<FigureRoute> routes = readFigureRoutes(KAITENTAI_ROUTES);
  ASSERT_EQ(routes.size(), 10u) << KAITENTAI_ROUTES;
  for (const Rules& r : rules()) {
    const FigureRoute& route = routes[static_cast<std::size_t>(r.w - 1)];
    EXPECT_EQ(route.figure, r.w);
    EXPECT_EQ(route.prompts, r.prompts) << r.name;
    EXPECT_EQ(route.arrows, r.arrows) << r.name;
  }
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (int w = 1; w <= 10; ++w)
    for (int speed = 1; speed <= 3; ++speed)
      for (int interval = 1; interval <= 3; ++interval) cases.push_back({w, speed, interval});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllSettings, FigureRun, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Figure" + std::to_string(info.param.w) + "Speed" +
                                  std::to_string(info.param.speed) + "Interval" +
                                  std::to_string(info.param.interval);
                         });

}  // namespace
}  // namespace kt::test
