#include "runtime/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/framebuffer.h"
#include "runtime/sjis.h"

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

// A box whose corners share a row or a column is one line: exclusive-or writes each of its
// pixels once, so it shows, and a second box takes it away again.
TEST(Raster, FlatBoxesAreOneLineUnderExclusiveOr) {
  struct Case {
    const char* name;
    Point a, b;
    int pixels;
  } cases[] = {
      {"no height", {20, 120}, {140, 120}, 121},
      {"no width", {20, 120}, {20, 248}, 129},
      {"one pixel", {20, 120}, {20, 120}, 1},
      {"no height, corners swapped", {140.4f, 120}, {20, 119.6f}, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framebuffer fb;
    raster::box(fb, c.a, c.b, 9, DrawMode::Xor);
    EXPECT_EQ(countColor(fb, 9), c.pixels);
    EXPECT_EQ(countColor(fb, 0), kScreenW * kScreenH - c.pixels);
    raster::box(fb, c.a, c.b, 9, DrawMode::Xor);
    EXPECT_EQ(countColor(fb, 0), kScreenW * kScreenH);
  }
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

// The arc rasteriser as it was first written, an atan2 for every candidate pixel: the
// faster one must draw exactly the same pixels.
namespace reference {

constexpr double kTwoPi = 6.283185307179586;

double turnAngle(double dx, double up) {
  double a = std::atan2(up, dx);
  return a < 0 ? a + kTwoPi : a;
}

double wrapFraction(double f) {
  f = std::fmod(f, 1.0);
  return f < 0 ? f + 1.0 : f;
}

int pixel(double v) {
  if (!(v == v)) return -(1 << 24);
  v = std::clamp(v, -4.0 * (1 << 20), 4.0 * (1 << 20));
  return static_cast<int>(std::lround(v));
}

void span(double lo, double hi, int n, int& first, int& last) {
  first = static_cast<int>(std::clamp(std::ceil(lo), 0.0, double(n)));
  last = static_cast<int>(std::clamp(std::floor(hi), -1.0, double(n - 1)));
}

void ellipse(Framebuffer& fb, Point centre, double rx, double ry, bool whole, double start,
             double end, ColorIndex c) {
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(rx) ||
      !std::isfinite(ry))
    return;
  if (!whole && !(std::isfinite(start) && std::isfinite(end))) return;
  rx = std::fabs(rx), ry = std::fabs(ry);
  const double cx = centre.x, cy = centre.y;
  const double a0 = wrapFraction(start) * kTwoPi, a1 = wrapFraction(end) * kTwoPi;
  auto inArc = [&](int px, int py) {
    if (whole) return true;
    double ux = rx > 0 ? (px - cx) / rx : (px - cx), uy = ry > 0 ? (cy - py) / ry : (cy - py);
    double t = turnAngle(ux, uy);
    return a0 <= a1 ? (t >= a0 && t <= a1) : (t >= a0 || t <= a1);
  };
  auto put = [&](double x, double y) {
    int px = pixel(x), py = pixel(y);
    if (fb.inside(px, py) && inArc(px, py)) fb.plot(px, py, c, DrawMode::Plain);
  };
  bool any = false;
  int rowLo, rowHi, colLo, colHi;
  span(cy - ry, cy + ry, kScreenH, rowLo, rowHi);
  span(cx - rx, cx + rx, kScreenW, colLo, colHi);
  for (int py = rowLo; py <= rowHi; ++py) {
    double u = ry > 0 ? (py - cy) / ry : 0;
    double dx = rx * std::sqrt(std::max(0.0, 1 - u * u));
    put(cx - dx, py), put(cx + dx, py);
    any = true;
  }
  for (int px = colLo; px <= colHi; ++px) {
    double u = rx > 0 ? (px - cx) / rx : 0;
    double dy = ry * std::sqrt(std::max(0.0, 1 - u * u));
    put(px, cy - dy), put(px, cy + dy);
    any = true;
  }
  if (!any) put(cx, cy);
}

}  // namespace reference

TEST(Raster, PixelRoundsHalfAwayFromZero) {
  const double cases[] = {
      0,        0.5,   -0.5,    0.49999999999999994, -0.49999999999999994, 1.5, 2.5,   -2.5,
      319.4999, 399.5, -1e-300, 4194303.5,           -4194303.5,           1e9, -1e300};
  for (double v : cases) EXPECT_EQ(raster::pixel(v), reference::pixel(v)) << v;
  EXPECT_EQ(raster::pixel(std::nan("")), raster::pixel(std::nan("")));
  EXPECT_LT(raster::pixel(std::nan("")), -kScreenW);
}

TEST(Raster, ArcsDrawTheSamePixelsAsMeasuringEachAngle) {
  // Radii from below a pixel to far beyond the screen; ratios flat, round and tall; centres
  // on whole and half pixels, off each edge and far away; start and end fractions equal,
  // wrapped, on the axes and diagonals (where pixels lie exactly on an end ray), tiny,
  // negative and huge, as the program and hostile scripts pass them (through float).
  // Every other case draws over a screen that already holds the colour at some pixels and
  // others elsewhere, as a sweep draws over the positions before it.
  const double radii[] = {0,  1e-160, 0.3,    0.5, 1,   2.5, 7,    31.5,
                          40, 78,     100.25, 250, 1e4, 1e6, 1e160};
  const double ratios[] = {0, 1e-3, 0.1, 0.25, 1, 1.5, 4, 156, 1e5};
  const Point centres[] = {{320, 200}, {300.3f, 200.5f}, {494, 200},   {0, 0},
                           {-50, 100}, {700, 450},       {320, -1e5f}, {1e6f + 320, 200}};
  const double ends[][2] = {
      {0, 0},
      {0.25, 0.25},
      {0.75, 0.25},
      {0.25, 0.75},
      {0.1f, 0.6f},
      {0.9f, 0.1f},
      {0, 1},
      {1, 0},
      {0, 0.5},
      {0.5, 1},
      {0.125, 0.375},
      {0.875, 0.625},
      {1.0 / 3, 2.0 / 3},
      {1e-7f, 0.5},
      {-0.25, 0.25},
      {-1e-20, 0.5},
      {0.5, -1e-20},
      {1e-30, 1e-30},
      {1e9f, 1e9f + 0.5f},
      {1e30f, -1e30f},
      {3.4e38f, 0.3f},
      {0.999999f, 1e-6f},
  };
  const Framebuffer blank;
  Framebuffer patterned;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (int k = (x + 3 * y) % 7; k < 2) patterned.plot(x, y, k ? 7 : 3, DrawMode::Plain);
  int drawn = 0, cases = 0;
  auto same = [&](Point c, double r, double ratio, bool whole, double from, double to) {
    const Framebuffer& before = cases % 2 ? patterned : blank;
    Framebuffer now = before, then = before;
    raster::ellipse(now, c, r, r * ratio, whole, from, to, 7);
    reference::ellipse(then, c, r, r * ratio, whole, from, to, 7);
    ++cases;
    drawn += then.pixels() != before.pixels();
    if (now.pixels() == then.pixels()) return true;
    int differ = 0;
    for (std::size_t i = 0; i < now.pixels().size(); ++i)
      differ += now.pixels()[i] != then.pixels()[i];
    ADD_FAILURE() << differ << " pixels differ: r " << r << " ratio " << ratio << " centre " << c.x
                  << "," << c.y << " from " << from << " to " << to << (whole ? " whole" : "")
                  << (&before == &patterned ? " over a pattern" : "");
    return false;
  };
  for (double r : radii)
    for (double ratio : ratios)
      for (Point c : centres)
        for (auto& e : ends)
          for (bool whole : {false, true}) {
            if (whole && &e != &ends[0]) continue;
            if (!same(c, r, ratio, whole, e[0], e[1])) return;
          }
  // Outline pixels exactly on a diagonal end ray, where the cross product comes out zero and
  // only the angle can say the pixel belongs: the ray as the start and as the end.
  const struct {
    Point c;
    double r, ratio, ray;
  } onRay[] = {{{359, 328}, 55, 1, 0.125},
               {{144, 243}, 87, 0.5, 0.375},
               {{267, 316}, 110, 4, 0.125},
               {{211.5f, 160}, 94, 2, 0.125}};
  for (auto& o : onRay)
    for (auto [from, to] : {std::pair{o.ray, o.ray + 0.25}, std::pair{o.ray - 0.25, o.ray}})
      for (int screen = 0; screen < 2; ++screen)  // cases alternate the screen drawn over
        if (!same(o.c, o.r, o.ratio, false, from, to)) return;
  // Outline points exactly half a pixel off the screen's edges, on the last row and column
  // too: they round off the screen (half away from zero), their neighbours onto it.
  const struct {
    Point c;
    double r;
  } edges[] = {{{320, 399}, 319.5}, {{639, 200}, 199.5}, {{319.5f, 199.5f}, 320}, {{0, 0}, 0.5}};
  for (auto& o : edges)
    for (auto [from, to] : {std::pair{0.0, 0.0}, std::pair{0.75, 0.25}})
      for (int screen = 0; screen < 2; ++screen)
        if (!same(o.c, o.r, 1, from == to, from, to)) return;
  // Many cases must draw something, or the comparison shows little (the largest and smallest
  // radii draw little but a dot or a line).
  EXPECT_GT(drawn, cases * 3 / 10);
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
