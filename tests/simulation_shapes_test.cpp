// The curved figures: the sphere's half-circle walks, the torus and ring ellipses, and what
// the rasteriser makes of the thinnest of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "harness.h"
#include "simulation_script.h"
#include "simulation_trace.h"

namespace kt::test {
namespace {

// Cosine of the angle whose tangent is 1/4, about 0.970. It shortens the sphere's radius of 120 to
// about 116.4, so the poles lie near y = 316.4 and y = 83.6.
const double kCa = std::cos(std::atan(0.25));

// The parsed simulation holds pointers into run.ops, so run has to stay alive and its ops
// unchanged while sim is read.
TEST(Sphere, EveryHalfCircleRunsPoleToPoleInFifteenSegments) {
  Headless run(toFigure(5, 1, 2) + enters(route(5).prompts));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  ASSERT_TRUE(sim.menu);
  const Point lower{319, static_cast<float>(200 + 120 * kCa)};
  const Point upper{319, static_cast<float>(200 - 120 * kCa)};

  // The diameter at x = 320, then the half-circle.
  ASSERT_EQ(sim.figure.size(), 16u);
  EXPECT_EQ(from(*sim.figure[0]).x, 320);
  EXPECT_NEAR(from(*sim.figure[0]).y, upper.y, 1e-3);
  EXPECT_NEAR(to(*sim.figure[0]).y, lower.y, 1e-3);

  // Takes the first of 15 consecutive segments, so callers check the count beforehand. The ends
  // may be off by rounding, but each joint must match exactly: a segment starts on the very point
  // where the one before it ended.
  auto expectWalk = [&](const TraceOp* const* seg) {
    EXPECT_LT(distance(from(*seg[0]), lower), 1e-3);
    EXPECT_LT(distance(to(*seg[14]), upper), 1e-3);
    for (int k = 0; k + 1 < 15; ++k) EXPECT_EQ(distance(to(*seg[k]), from(*seg[k + 1])), 0);
  };
  expectWalk(&sim.figure[1]);
  for (const Position& pos : sim.sweep) {
    ASSERT_EQ(pos.draws.size(), 15u);
    expectWalk(pos.draws.data());
  }

  // Each pass: the axis line one pixel further right, then the same 60 half-circle lines.
  ASSERT_EQ(sim.thick.size(), 5u * 61);
  // A pass is 1 axis line plus 15 segments in 4 copies, 61 operations, so pass j starts at j * 61.
  // Its half-circle lines are compared with those of pass 0.
  for (std::size_t j = 0; j < 5; ++j) {
    const TraceOp& axis = *sim.thick[j * 61];
    EXPECT_EQ(from(axis).x, 319 + j);
    EXPECT_EQ(from(axis).y, 80);
    EXPECT_EQ(to(axis).x, 319 + j);
    EXPECT_EQ(to(axis).y, 320);
    for (std::size_t k = 1; k < 61; ++k) {
      const TraceOp& a = *sim.thick[k];
      const TraceOp& b = *sim.thick[j * 61 + k];
      EXPECT_EQ(from(a).x, from(b).x);
      EXPECT_EQ(to(a).y, to(b).y);
    }
  }
  // Four copies of each segment, one pixel up and left per copy.
  for (std::size_t ji = 0; ji < 4; ++ji) {
    // The copies of one segment lie next to each other: entries 1 to 4 all belong to the first
    // segment, starting at x = 319, 318, 317 and 316.
    const auto up = static_cast<float>(ji);
    EXPECT_NEAR(from(*sim.thick[1 + ji]).x, lower.x - up, 1e-3);
    EXPECT_FLOAT_EQ(from(*sim.thick[1 + ji]).y, from(*sim.thick[1]).y - up);
  }
}

TEST(Ring, RoundedFaceAlwaysAwayFromTheAxis) {
  Headless run(toFigure(10, 1, 1) + enters(route(10).prompts));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  ASSERT_EQ(sim.sweep.size(), 190u);
  for (std::size_t k = 0; k < sim.sweep.size(); ++k) {
    const Position& pos = sim.sweep[k];
    ASSERT_EQ(pos.draws.size(), 2u);
    const TraceOp& arc = *pos.draws[0];
    // For 95 of the 190 positions the arc runs from 0.25 to 0.75, the left half. For the others it
    // starts at 0.75 and wraps through 0 to 0.25, the right half.
    const bool left = k >= 47 && k <= 141;
    EXPECT_EQ(arc.f("start"), left ? 0.25f : 0.75f) << "position " << k;
    EXPECT_EQ(arc.f("end"), left ? 0.75f : 0.25f) << "position " << k;
    // The diameter, 72 above to 72 below the centre.
    const TraceOp& diameter = *pos.draws[1];
    EXPECT_EQ(from(diameter).x, arc.f("x"));
    EXPECT_FLOAT_EQ(from(diameter).y, arc.f("y") - 72);
    EXPECT_FLOAT_EQ(to(diameter).y, arc.f("y") + 72);
  }
  EXPECT_NEAR(sim.sweep[0].draws[0]->f("x"), 413, 0.5);
}

TEST(Torus, EllipsesNarrowToAStrokeNearTheQuarterTurns) {
  Headless run(toFigure(9, 1, 1) + enters(route(9).prompts));
  run.run();
  Simulation sim = parseSimulation(run.ops);
  ASSERT_EQ(sim.sweep.size(), 190u);
  // Starts at position 0 and moves to whichever ellipse has the largest ratio. With r * ratio
  // fixed at 78, that is also the one with the smallest r: a ratio of 156 gives r = 0.5.
  const TraceOp* thinnest = sim.sweep[0].draws[0];
  for (const Position& pos : sim.sweep) {
    const TraceOp& e = *pos.draws[0];
    EXPECT_GE(e.f("ratio"), 1.0f);
    EXPECT_NEAR(e.f("r") * e.f("ratio"), 78, 1e-3);  // always the full height
    if (e.f("ratio") > thinnest->f("ratio")) thinnest = &e;
  }
  EXPECT_GT(thinnest->f("ratio"), 150);
  EXPECT_LT(thinnest->f("ratio"), 160);
  EXPECT_NEAR(thinnest->f("r"), 0.5, 0.05);
  EXPECT_NEAR(sim.sweep[0].draws[0]->f("x"), 493, 0.5);

  // Drawn alone, the thinnest ellipse is a vertical stroke about 2 x 78 high.
  Headless h("");
  // The program is never run here; the ellipse goes straight to the runtime, so the lit pixels are
  // its own.
  Runtime& rt = h.rt;
  rt.circle(centre(*thinnest), thinnest->f("r"), 3, thinnest->f("ratio"), 0, 0);
  // The bounds start inside out, so the first lit pixel sets all four, and bottom stays -1 if
  // nothing is lit.
  int top = kScreenH, bottom = -1, left = kScreenW, right = -1;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (rt.graphics().at(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "nothing drawn";
  EXPECT_GE(bottom - top + 1, 150);
  EXPECT_LE(bottom - top + 1, 160);
  EXPECT_LE(right - left + 1, 3);
}

TEST(Ring, HalfEllipsesFromTheQuarterFractions) {
  Headless h("");
  Runtime& rt = h.rt;
  // Arc ends are fractions of a turn with 0 pointing right. Separate colours let the scan below
  // tell the two halves apart.
  rt.circle({414, 200}, 72, 5, 1, 0.75f, 0.25f);
  rt.circle({200, 200}, 72, 6, 1, 0.25f, 0.75f);
  int rightLit = 0, leftLit = 0;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const int c = rt.graphics().at(x, y);
      if (c == 5) {
        EXPECT_GE(x, 413) << "right half drawn left of its centre";
        ++rightLit;
      }
      if (c == 6) {
        EXPECT_LE(x, 201) << "left half drawn right of its centre";
        ++leftLit;
      }
    }
  // A half of radius 72 spans 145 rows, so one pixel per row would not be enough to pass 150.
  EXPECT_GT(rightLit, 150);
  EXPECT_GT(leftLit, 150);
  // The outermost points, one radius from each centre: 414 + 72 and 200 - 72.
  EXPECT_EQ(rt.graphics().at(486, 200), 5);
  EXPECT_EQ(rt.graphics().at(128, 200), 6);
}

}  // namespace
}  // namespace kt::test
