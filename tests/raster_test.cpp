#include "screen/raster.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screen/framebuffer.h"
#include "screen/sjis.h"

namespace kt {
namespace {

int countColor(const Framebuffer& fb, ColorIndex c) {
  int n = 0;
  for (auto p : fb.pixels()) n += p == c;
  return n;
}

TEST(Raster, LinesIncludeBothEndPoints) {
  struct Case {
    Point a, b;
    int pixels;
  } cases[] = {
      {{10, 10}, {10, 10}, 1},  {{10, 10}, {20, 10}, 11},  {{10, 10}, {10, 30}, 21},
      {{30, 10}, {10, 30}, 21}, {{0, 0}, {639, 399}, 640}, {{319.4f, 5}, {319.4f, 9}, 5},
  };
  for (auto& c : cases) {
    Framebuffer fb;
    raster::line(fb, c.a, c.b, 15, DrawMode::Plain);
    EXPECT_EQ(fb.at(raster::pixel(c.a.x), raster::pixel(c.a.y)), 15);
    EXPECT_EQ(fb.at(raster::pixel(c.b.x), raster::pixel(c.b.y)), 15);
    EXPECT_EQ(countColor(fb, 15), c.pixels);
  }
}

TEST(Raster, ExclusiveOrTwiceRestores) {
  Framebuffer fb;
  raster::line(fb, {0, 200}, {639, 200}, 11, DrawMode::Plain);
  raster::line(fb, {25, 120}, {25, 260}, 11, DrawMode::Plain);
  Framebuffer before = fb;
  raster::box(fb, {20, 120}, {140, 248}, 9, DrawMode::Xor);
  EXPECT_EQ(fb.at(20, 120), 9);
  EXPECT_EQ(fb.at(140, 248), 9);
  EXPECT_EQ(fb.at(80, 200), 11);      // inside the box: untouched
  EXPECT_EQ(fb.at(20, 200), 11 ^ 9);  // crossing a line
  raster::box(fb, {20, 120}, {140, 248}, 9, DrawMode::Xor);
  EXPECT_EQ(fb.pixels(), before.pixels());
  // A box outline of 121 x 129 pixels: each pixel written once.
  Framebuffer empty;
  raster::box(empty, {20, 120}, {140, 248}, 9, DrawMode::Xor);
  EXPECT_EQ(countColor(empty, 9), 2 * 121 + 2 * 127);
}

TEST(Raster, ArcHalvesSplitAtTheVerticalDiameter) {
  const Point c{300, 200};
  Framebuffer right, left, whole;
  raster::ellipse(right, c, 40, 40, false, 0.75, 0.25, 11);
  raster::ellipse(left, c, 40, 40, false, 0.25, 0.75, 11);
  raster::ellipse(whole, c, 40, 40, true, 0, 0, 11);
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) {
      if (right.at(x, y)) {
        EXPECT_GE(x, 300);
      }
      if (left.at(x, y)) {
        EXPECT_LE(x, 300);
      }
      EXPECT_EQ(whole.at(x, y) != 0, right.at(x, y) != 0 || left.at(x, y) != 0) << x << "," << y;
    }
  }
  // Extremes of the whole circle: 3, 6, 9 and 12 o'clock.
  EXPECT_EQ(whole.at(340, 200), 11);
  EXPECT_EQ(whole.at(260, 200), 11);
  EXPECT_EQ(whole.at(300, 160), 11);
  EXPECT_EQ(whole.at(300, 240), 11);
  EXPECT_EQ(right.at(300, 160), 11);  // both poles belong to both halves
  EXPECT_EQ(left.at(300, 240), 11);
}

TEST(Raster, EllipseRatioScalesTheVerticalRadius) {
  Framebuffer fb;
  raster::ellipse(fb, {320, 200}, 100, 25, true, 0, 0, 15);
  EXPECT_EQ(fb.at(420, 200), 15);
  EXPECT_EQ(fb.at(220, 200), 15);
  EXPECT_EQ(fb.at(320, 175), 15);
  EXPECT_EQ(fb.at(320, 225), 15);
  EXPECT_EQ(fb.at(320, 174), 0);
  EXPECT_EQ(fb.at(320, 200), 0);
}

TEST(Raster, ThinEllipseIsAVerticalStroke) {
  // Radius about half a pixel with ratio about 156: a stroke about 2 x 78 pixels high.
  Framebuffer fb;
  const float r = 78.0f / 156.0f;
  raster::ellipse(fb, {300.3f, 200}, r, double(r) * 156, true, 0, 0, 3);
  int top = kScreenH, bottom = -1, minX = kScreenW, maxX = -1;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (fb.at(x, y))
        top = std::min(top, y), bottom = std::max(bottom, y), minX = std::min(minX, x),
        maxX = std::max(maxX, x);
  EXPECT_EQ(top, 122);
  EXPECT_EQ(bottom, 278);
  EXPECT_GE(minX, 299);
  EXPECT_LE(maxX, 301);
  for (int y = top; y <= bottom; ++y) {  // no gap in the stroke
    bool any = false;
    for (int x = 298; x <= 302; ++x) any = any || fb.at(x, y);
    EXPECT_TRUE(any) << y;
  }
}

TEST(Raster, ScaledTextSetsPixelsOnlyAndColourZeroRemovesIt) {
  Framebuffer fb;
  raster::line(fb, {0, 385}, {639, 385}, 11, DrawMode::Plain);
  const Sjis mark = sj("Ｆ６で停止");
  raster::text(fb, {520, 382}, mark, 1, 1, 9);
  int nine = countColor(fb, 9);
  EXPECT_GT(nine, 40);
  // Nothing outside the text's cells: five full-width characters, 80 x 16 pixels.
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (fb.at(x, y) == 9) {
        EXPECT_TRUE(x >= 520 && x < 600 && y >= 382 && y < 398);
      }
  raster::text(fb, {520, 382}, mark, 1, 1, 0);
  // The line under the text is gone where the glyphs covered it, kept elsewhere.
  EXPECT_EQ(countColor(fb, 9), 0);
  for (int x = 0; x < 520; ++x) EXPECT_EQ(fb.at(x, 385), 11);
  // Scale 2 x 2 doubles each glyph pixel into a block.
  Framebuffer big;
  raster::text(big, {20, 16}, sj("回"), 2, 2, 11);
  EXPECT_EQ(
      countColor(big, 11), 4 * [] {
        Framebuffer one;
        raster::text(one, {0, 0}, sj("回"), 1, 1, 11);
        return countColor(one, 11);
      }());
}

}  // namespace
}  // namespace kt
