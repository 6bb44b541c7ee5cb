// Pacing of delay passes in the browser: 2 µs a pass against the page's clock.
#include <gtest/gtest.h>

#include "screen/backends/web/pacer.h"

namespace {

TEST(WebPacer, WaitsUntilEachPassHasHadTwoMicroseconds) {
  kt::Pacer p;
  p.restart(0, 1000);
  // One step of the fast sweep: 20101 passes, about 40 ms.
  EXPECT_NEAR(p.waitMs(20101, 1000), 40.202, 1e-9);
  EXPECT_NEAR(p.waitMs(20101, 1030), 10.202, 1e-9);
  EXPECT_EQ(p.waitMs(20101, 1041), 0);
  // The count goes on from where it started, so waits that overran are made up.
  EXPECT_NEAR(p.waitMs(40202, 1041), 39.404, 1e-9);
}

TEST(WebPacer, MakesUpShortStallsAndForgivesLongOnes) {
  kt::Pacer p;
  p.restart(0, 0);
  // 100 ms behind: passes run without waiting until they are back on time.
  EXPECT_EQ(p.waitMs(0, 100), 0);
  EXPECT_EQ(p.waitMs(50000, 100), 0);
  EXPECT_NEAR(p.waitMs(60000, 100), 20, 1e-9);

  // A hidden tab or a long frame: far behind, the count starts afresh at the present.
  p.restart(0, 0);
  EXPECT_EQ(p.waitMs(1000, 1000), 0);
  EXPECT_NEAR(p.waitMs(2000, 1000), 2, 1e-9);
}

}  // namespace
