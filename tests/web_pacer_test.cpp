// Pacing of delay passes in the browser: 2 µs a pass against the page's clock, in
// milliseconds, with a long stall (a hidden tab) forgiven after 250 ms.
#include <gtest/gtest.h>

#include "screen/pacer.h"

namespace {

constexpr std::int64_t ms(double v) {
  return static_cast<std::int64_t>(v * 1e6);
}

// How long the page waits before pass `passes` at `nowMs`, as the web backend asks.
double waitMs(kt::Pacer& p, std::uint64_t passes, double nowMs) {
  double wait = (p.dueNs(ms(nowMs), passes) - ms(nowMs)) / 1e6;
  return wait > 0 ? wait : 0;
}

kt::Pacer pageP() {
  return kt::Pacer(ms(250));
}

TEST(WebPacer, WaitsUntilEachPassHasHadTwoMicroseconds) {
  kt::Pacer p = pageP();
  p.restart(ms(1000), 0);
  // One step of the fast sweep: 20101 passes, about 40 ms.
  EXPECT_NEAR(waitMs(p, 20101, 1000), 40.202, 1e-9);
  EXPECT_NEAR(waitMs(p, 20101, 1030), 10.202, 1e-9);
  EXPECT_EQ(waitMs(p, 20101, 1041), 0);
  // The count goes on from where it started, so waits that overran are made up.
  EXPECT_NEAR(waitMs(p, 40202, 1041), 39.404, 1e-9);
}

TEST(WebPacer, MakesUpShortStallsAndForgivesLongOnes) {
  kt::Pacer p = pageP();
  p.restart(ms(0), 0);
  // 100 ms behind: passes run without waiting until they are back on time.
  EXPECT_EQ(waitMs(p, 0, 100), 0);
  EXPECT_EQ(waitMs(p, 50000, 100), 0);
  EXPECT_NEAR(waitMs(p, 60000, 100), 20, 1e-9);

  // A hidden tab or a long frame: far behind, the count starts afresh at the present.
  p.restart(ms(0), 0);
  EXPECT_EQ(waitMs(p, 1000, 1000), 0);
  EXPECT_NEAR(waitMs(p, 2000, 1000), 2, 1e-9);
}

}  // namespace
