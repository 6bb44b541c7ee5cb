// Delay passes against a simulated clock: a delay lasts its passes times the pass length,
// whatever the drawing around it costs, so the three sweep speeds keep their ratios.
#include <gtest/gtest.h>

#include <cstdint>

#include "screen/pacer.h"

namespace kt {
namespace {

// As the window paces: a look at the clock every 1000 passes, 50 ms of lag forgiven.
constexpr std::uint64_t kChunk = 1000;

// Runs passes the way the run-time does, sleeping when the pacer says so.
struct Clock {
  Pacer pacer{50'000'000};
  std::int64_t now = 0;
  std::uint64_t total = 0, deadline = 0;

  void passes(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i)
      if (++total >= deadline) {
        std::int64_t wake = pacer.dueNs(now, total);
        if (wake > now) now = wake;
        deadline = total + kChunk;
      }
  }
  void work(std::int64_t ns) { now += ns; }
  void waited(std::int64_t ns) {
    now += ns;
    pacer.restart(now, total);
    deadline = 0;
  }
};

constexpr std::int64_t kMs = 1'000'000;

// 100 sweep steps, each drawing for `drawNs` and then delaying tt + 1 passes.
std::int64_t sweep(std::uint64_t tt, std::int64_t drawNs) {
  Clock c;
  c.waited(5 * kMs);  // Enter at the wait prompt starts the sweep
  std::int64_t start = c.now;
  for (int step = 0; step < 100; ++step) {
    c.work(drawNs);
    c.passes(tt + 1);
  }
  return c.now - start;
}

TEST(WindowPacing, SweepSpeedsKeepTheirRatiosWhateverTheDrawingCosts) {
  for (std::int64_t draw : {std::int64_t{0}, kMs / 10, 2 * kMs}) {
    double fast = sweep(20100, draw), normal = sweep(40100, draw), slow = sweep(60100, draw);
    // 100 steps of 20101 passes of 2 µs.
    EXPECT_NEAR(fast, 100 * 20101 * 2000.0, 0.01 * fast) << "drawing " << draw;
    EXPECT_NEAR(normal / fast, 40101.0 / 20101, 0.005) << "drawing " << draw;
    EXPECT_NEAR(slow / fast, 60101.0 / 20101, 0.005) << "drawing " << draw;
  }
}

TEST(WindowPacing, AStallIsNotMadeGoodInABurst) {
  Clock c;
  c.passes(5000);
  c.work(500 * kMs);  // the machine was busy elsewhere
  std::int64_t before = c.now;
  c.passes(20101);
  EXPECT_GE(c.now - before, 20101 * 2000 - kChunk * 2000);
}

TEST(WindowPacing, AWaitForAKeyStartsTheScheduleAfresh) {
  Clock c;
  c.passes(501);
  c.waited(3000 * kMs);
  std::int64_t before = c.now;
  c.passes(20101);
  EXPECT_NEAR(c.now - before, 20101 * 2000, kChunk * 2000);
}

TEST(WindowPacing, ShortWorkBetweenDelaysComesOutOfTheDelay) {
  Clock c;
  c.passes(20101);
  std::int64_t before = c.now;
  c.work(10 * kMs);
  c.passes(20101);
  EXPECT_NEAR(c.now - before, 20101 * 2000, kChunk * 2000);
}

}  // namespace
}  // namespace kt
