// The rectangle the run-time reports as changed at each frame holds every pixel that changed:
// the writers compose and compare only inside it, so a pixel outside would be lost from the
// animation and the window.
#include <gtest/gtest.h>

#include <vector>

#include "harness.h"
#include "runtime/frame_policy.h"
#include "simulation_script.h"

namespace kt {
namespace {

// Composes every frame whole, in colour, and checks it against the frame before, outside the
// rectangle.
struct Checker : FrameSink {
  std::vector<std::uint32_t> before, now = std::vector<std::uint32_t>(kScreenW * kScreenH);
  int frames = 0, outside = 0;
  long long changedArea = 0;
  void frame(const Machine& m, double) override {
    m.compose(now.data());
    Rect r = m.changedSinceShown();
    if (!before.empty()) {
      for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
          bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          if (!in && now[pixelIndex(x, y, kScreenW)] != before[pixelIndex(x, y, kScreenW)])
            ++outside;
        }
    } else {
      EXPECT_EQ(r, kWholeScreen) << "the first frame is new everywhere";
    }
    changedArea += static_cast<long long>(r.w) * r.h;
    before = now;
    ++frames;
  }
};

TEST(ChangedRect, HoldsEveryChangedPixelOfEveryFigureAndScreen) {
  for (int w = 1; w <= 10; ++w) {
    SCOPED_TRACE("figure " + std::to_string(w));
    // The grid, the settings, the whole simulation, the menu after it and the grid again.
    test::Headless h(test::toFigure(w, 1, 3) + test::enters(test::route(w).prompts) +
                     " DOWN ENTER LEFT ENTER");
    Checker c;
    h.rt.setFrameSink(&c);
    h.run();
    ASSERT_GT(c.frames, 50);
    EXPECT_EQ(c.outside, 0);
    // And it is what changed, not the screen: far less than every frame whole.
    EXPECT_LT(c.changedArea, static_cast<long long>(c.frames) * kScreenW * kScreenH / 4);
  }
}

TEST(ChangedRect, APaletteChangeIsAChangeEverywhere) {
  // Chosen while the settings screen waits, as the page does: nothing is drawn after it.
  test::Headless h("ENTER ENTER ENTER");
  Checker c;
  h.rt.setFrameSink(&c);
  int idle = 0;
  h.backend.onIdle = [&](Machine& m) {
    if (++idle == 2) m.setPalette(kSafePalette);
  };
  h.run();
  ASSERT_GE(idle, 3);
  EXPECT_EQ(c.outside, 0);
}

}  // namespace
}  // namespace kt
