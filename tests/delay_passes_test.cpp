// Delay passes counted in bulk must be indistinguishable from the counting loop that runs
// them one at a time: the same trace entry for entry, the same pass counts, the same picture
// and the same loop variable, wherever keys arrive and wherever the run stops.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "harness.h"
#include "simulation_script.h"

namespace kt {
namespace {

// The delay as the program first wrote it: one pass of the counting loop at a time.
void onePassAtATime(Program& p, float n) {
  countLoop(p.v.T, 0.0f, n, 1.0f, [&] { p.rt.tick(); });
}

struct Outcome {
  std::vector<std::string> trace;
  std::uint64_t passes;
  float T;
  RunStopped::Reason reason;
  std::vector<ColorIndex> pixels;
};

template <class F>
Outcome run(const std::string& keys, bool reference, std::uint64_t passLimit, F body) {
  test::Headless h(keys, passLimit);
  if (reference) h.p.delayLoop = onePassAtATime;
  Outcome r;
  r.reason = h.call(body);
  for (const TraceOp& op : h.ops) r.trace.push_back(op.json());
  r.passes = h.passes();
  r.T = h.p.v.T;
  const auto& px = h.rt.graphics().pixels();
  r.pixels.assign(px.begin(), px.end());
  return r;
}

void expectSame(const Outcome& bulk, const Outcome& ref) {
  EXPECT_EQ(bulk.reason, ref.reason);
  EXPECT_EQ(bulk.passes, ref.passes);
  EXPECT_TRUE(bulk.T == ref.T || (std::isnan(bulk.T) && std::isnan(ref.T)))
      << bulk.T << " vs " << ref.T;
  EXPECT_TRUE(bulk.pixels == ref.pixels) << "the pictures differ";
  ASSERT_EQ(bulk.trace.size(), ref.trace.size());
  for (std::size_t i = 0; i < ref.trace.size(); ++i)
    ASSERT_EQ(bulk.trace[i], ref.trace[i]) << "entry " << i;
}

// Whole simulations, with keys timed to land inside delays and runs cut off mid-delay.
TEST(DelayPasses, WholeRunsMatchTheOnePassLoop) {
  struct Case {
    const char* name;
    std::string keys;
    std::uint64_t passLimit = 0;
  };
  const Case cases[] = {
      {"figure 1, fast", test::toFigure(1, 1, 1) + test::enters(test::route(1).prompts)},
      {"figure 5, slow, narrow", test::toFigure(5, 3, 3) + test::enters(test::route(5).prompts)},
      {"figure 9", test::toFigure(9, 1, 2) + test::enters(test::route(9).prompts)},
      {"figure 10, keys timed into the sweep",
       test::toFigure(10, 1, 1) + " ENTER@1 ENTER@20100 ENTER@7 ENTER@123457 ENTER"},
      {"figure 3, stopped by the pass limit mid-delay", test::toFigure(3, 1, 1) + " ENTER",
       1'234'567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto whole = [](Program& p) { runProgram(p); };
    Outcome bulk = run(c.keys, false, c.passLimit, whole);
    Outcome ref = run(c.keys, true, c.passLimit, whole);
    // A run that never delayed would prove nothing.
    EXPECT_GT(ref.passes, 1'000'000u);
    expectSame(bulk, ref);
  }
}

// The loop variable's final value and the pass count for every kind of limit, also where a
// timed key or the pass limit lands inside the delay.
TEST(DelayPasses, LoopVariableAndPassesAsTheCountingLoopLeavesThem) {
  const float limits[] = {-5.0f,
                          0.0f,
                          0.25f,
                          1.0f,
                          2.5f,
                          500.0f,
                          20100.0f,
                          65535.9f,
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::infinity()};
  for (float n : limits) {
    for (std::uint64_t passLimit : {std::uint64_t{0}, std::uint64_t{300}}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", pass limit " + std::to_string(passLimit));
      auto twoDelays = [n](Program& p) {
        p.rt.line({0, 0}, {10, 10}, 7);
        delay(p, n);
        p.rt.inkey();
        delay(p, n);
      };
      const std::string keys = "ENTER@3 RIGHT@250";
      expectSame(run(keys, false, passLimit, twoDelays), run(keys, true, passLimit, twoDelays));
    }
  }
}

// Past 2^24 the float no longer steps, so the counting loop never ends: the run goes on until
// the pass limit stops it, with T held at 2^24 like the loop holds it.
TEST(DelayPasses, ALimitTheVariableCannotPassNeverEnds) {
  test::Headless h("", 16'777'300);
  EXPECT_EQ(h.call([](Program& p) { delay(p, 3e7f); }), RunStopped::Reason::PassLimit);
  EXPECT_EQ(h.passes(), 16'777'300u);
  EXPECT_EQ(h.p.v.T, 16777216.0f);
}

}  // namespace
}  // namespace kt
