// The window's sharp scaling in one pass: the same picture as enlarging by the whole scale and
// then stepping smoothly down, and a change redraws only the screen pixels it reaches.
#include "runtime/backends/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kt {
namespace {

std::vector<std::uint32_t> picture(unsigned seed) {
  std::vector<std::uint32_t> p(kScreenW * kScreenH);
  for (int i = 0; i < kScreenW * kScreenH; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Large flat areas with edges, as the program's pictures have.
    p[static_cast<std::size_t>(i)] =
        (i / kScreenW / 37 + i % kScreenW / 23) % 3 ? 0 : (seed >> 8) & 0xFFFFFF;
  }
  return p;
}

// Enlarged `whole` times, then each screen pixel sampled linearly at its centre.
std::uint32_t reference(const std::vector<std::uint32_t>& p, int whole, int w, int h, int x,
                        int y) {
  auto axis = [&](int i, int screen, int size, int& a, int& b, double& f) {
    double u = (i + 0.5) * size * whole / screen - 0.5;
    int i0 = static_cast<int>(std::floor(u));
    f = u - i0;
    a = std::max(0, std::min(i0, size * whole - 1)) / whole;
    b = std::max(0, std::min(i0 + 1, size * whole - 1)) / whole;
  };
  int xa, xb, ya, yb;
  double fx, fy;
  axis(x, w, kScreenW, xa, xb, fx);
  axis(y, h, kScreenH, ya, yb, fy);
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    auto c = [&](int px, int py) { return (p[pixelIndex(px, py, kScreenW)] >> shift) & 0xFF; };
    double top = c(xa, ya) * (1 - fx) + c(xb, ya) * fx;
    double bottom = c(xa, yb) * (1 - fx) + c(xb, yb) * fx;
    out |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
  }
  return out;
}

TEST(SharpScaler, IsTheWholeScaleSteppedSmoothlyDown) {
  struct Size {
    int w, h, whole;
  } sizes[] = {{1728, 1080, 3}, {1120, 700, 2}, {700, 438, 2}, {2000, 1250, 4}};
  std::vector<std::uint32_t> p = picture(7);
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    SharpScaler sc;
    sc.resize(s.w, s.h, s.whole);
    std::vector<std::uint32_t> out(pixelCount(s.w, s.h));
    sc.scale(p.data(), {0, 0, s.w, s.h}, out.data(), s.w);
    int off = 0, sharp = 0;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        std::uint32_t got = out[pixelIndex(x, y, s.w)],
                      want = reference(p, s.whole, s.w, s.h, x, y);
        for (int shift : {16, 8, 0})
          if (std::abs(static_cast<int>((got >> shift) & 0xFF) -
                       static_cast<int>((want >> shift) & 0xFF)) > 2)
            ++off;
        sharp += got == p[pixelIndex(x * kScreenW / s.w, y * kScreenH / s.h, kScreenW)];
      }
    EXPECT_EQ(off, 0);
    // Crisp: most screen pixels are one picture pixel's colour, unblended.
    EXPECT_GT(sharp, s.w * s.h / 2);
  }
}

TEST(SharpScaler, AChangeReachesOnlyTheScreenPixelsItCovers) {
  SharpScaler sc;
  sc.resize(1728, 1080, 3);
  std::vector<std::uint32_t> a = picture(1), b = a;
  for (Rect r :
       {Rect{300, 200, 1, 1}, Rect{0, 0, 5, 3}, Rect{600, 390, 40, 10}, Rect{100, 50, 200, 120}}) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) b[pixelIndex(x, y, kScreenW)] ^= 0xFFFFFF;
    std::vector<std::uint32_t> before(1728 * 1080), after(1728 * 1080);
    sc.scale(a.data(), {0, 0, 1728, 1080}, before.data(), 1728);
    sc.scale(b.data(), {0, 0, 1728, 1080}, after.data(), 1728);
    Rect c = sc.covering(r);
    int outside = 0;
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1728; ++x) {
        bool in = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        if (!in && before[pixelIndex(x, y, 1728)] != after[pixelIndex(x, y, 1728)]) ++outside;
      }
    EXPECT_EQ(outside, 0) << r.x << "," << r.y;
    // What the window does: the same part scaled at each frame, from the picture before and
    // then from the changed one; the second is the whole's pixels, nothing kept from the first.
    std::vector<std::uint32_t> part(pixelCount(c.w, c.h));
    sc.scale(a.data(), c, part.data(), c.w);
    sc.scale(b.data(), c, part.data(), c.w);
    int differ = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        differ += part[pixelIndex(x, y, c.w)] != after[pixelIndex(c.x + x, c.y + y, 1728)];
    EXPECT_EQ(differ, 0) << r.x << "," << r.y;
    // And not much more: the rectangle's own pixels and their blended edges.
    EXPECT_LE(c.w, r.w * 27 / 10 + 2);
    EXPECT_LE(c.h, r.h * 27 / 10 + 2);
    a = b;
  }
}

}  // namespace
}  // namespace kt
