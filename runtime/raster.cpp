#include "runtime/raster.h"

#include <algorithm>
#include <cmath>

#include "runtime/glyphs.h"
#include "runtime/sjis.h"

namespace kt::raster {

namespace {

constexpr double kFar = 1 << 20;  // beyond this a coordinate is clipped before rasterising
constexpr double kTwoPi = 6.283185307179586;

bool finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The clip rectangle: a little larger than the screen.
constexpr double kLoX = -2, kLoY = -2, kHiX = kScreenW + 1.0, kHiY = kScreenH + 1.0;

bool isFar(double x, double y) {
  return std::fabs(x) > kFar || std::fabs(y) > kFar;
}

bool bothOutside(double x0, double y0, double x1, double y1) {
  return (x0 < kLoX && x1 < kLoX) || (x0 > kHiX && x1 > kHiX) || (y0 < kLoY && y1 < kLoY) ||
         (y0 > kHiY && y1 > kHiY);
}

// Liang-Barsky: the part [t0, t1] of (x, y) + t (dx, dy), 0 <= t <= 1, inside the rectangle.
bool clipRange(double x, double y, double dx, double dy, double& t0, double& t1) {
  const double lo[2] = {kLoX, kLoY}, hi[2] = {kHiX, kHiY}, d[2] = {dx, dy}, p0[2] = {x, y};
  t0 = 0, t1 = 1;
  for (int k = 0; k < 2; ++k) {
    for (int side = 0; side < 2; ++side) {
      double p = side ? d[k] : -d[k];
      double q = side ? hi[k] - p0[k] : p0[k] - lo[k];
      if (p == 0) {
        if (q < 0) return false;
        continue;
      }
      double t = q / p;
      if (p < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

// Cuts a segment with a far end point down to its visible part; false if nothing is left.
// A far point would swallow the clip offsets, so every clip is measured from a point near
// the screen: halves wholly outside are dropped until an end point or the midpoint is near.
bool clip(double& x0, double& y0, double& x1, double& y1) {
  for (int i = 0; i < 200 && isFar(x0, y0) && isFar(x1, y1); ++i) {
    if (bothOutside(x0, y0, x1, y1)) return false;
    double mx = x0 / 2 + x1 / 2, my = y0 / 2 + y1 / 2;
    if (!isFar(mx, my)) {
      // Clip each half from the midpoint; the visible part is one interval round it or
      // within one half.
      double a0, a1, b0, b1;
      bool a = clipRange(mx, my, x0 - mx, y0 - my, a0, a1);
      bool b = clipRange(mx, my, x1 - mx, y1 - my, b0, b1);
      if (!a && !b) return false;
      double ax = x0 - mx, ay = y0 - my, bx = x1 - mx, by = y1 - my;
      if (a && b)
        x0 = mx + a1 * ax, y0 = my + a1 * ay, x1 = mx + b1 * bx, y1 = my + b1 * by;
      else if (a)
        x0 = mx + a1 * ax, y0 = my + a1 * ay, x1 = mx + a0 * ax, y1 = my + a0 * ay;
      else
        x0 = mx + b0 * bx, y0 = my + b0 * by, x1 = mx + b1 * bx, y1 = my + b1 * by;
      return true;
    }
    // A far midpoint lies beyond one side, and so does one end point: drop that half.
    if (bothOutside(x0, y0, mx, my))
      x0 = mx, y0 = my;
    else
      x1 = mx, y1 = my;
  }
  if (isFar(x0, y0) && isFar(x1, y1)) return false;
  bool swap = isFar(x0, y0);
  if (swap) std::swap(x0, x1), std::swap(y0, y1);
  double t0, t1, dx = x1 - x0, dy = y1 - y0;
  if (!clipRange(x0, y0, dx, dy, t0, t1)) return false;
  double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
  x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
  x0 = nx0, y0 = ny0;
  if (swap) std::swap(x0, x1), std::swap(y0, y1);
  return true;
}

// Angle of (dx, up) in [0, 2*pi).
double turnAngle(double dx, double up) {
  double a = std::atan2(up, dx);
  return a < 0 ? a + kTwoPi : a;
}

// Whether a pixel lies on the arc from angle a0 to a1, measured in the ellipse's own terms so
// that the halves split at its poles. Cross products against the end rays decide; a pixel
// within a hair of an end ray or of the horizontal axis, where rounding could tip the answer,
// is measured with atan2, so the answer is always the one the angle itself gives.
// The outline is traced a row or a column at a time, and what a line shares is worked out
// once for it; the tests for each point are inlined, as they run for every one.
class ArcTest {
 public:
  ArcTest(Point centre, double rx, double ry, double a0, double a1)
      : cx_(centre.x),
        cy_(centre.y),
        sx_(rx > 0 ? rx : 1),
        sy_(ry > 0 ? ry : 1),
        from_(a0),
        to_(a1),
        wraps_(a1 < a0) {
    // The largest length of (ux, uy) along a pixel row on the screen, less uy's part; a little
    // over, for the rounding of the subtraction and division.
    farX_ = std::max(std::fabs(cx_), std::fabs(kScreenW - 1 - cx_)) / sx_ * (1 + 1e-12);
  }

  // A row holds one half, so a ray of the other half decides nothing along it. Where the row
  // lies clear of the horizontal axis for every pixel of it (judged against the margin of its
  // farthest pixel, which is no smaller than any of its own), only the rays of its half are
  // asked, with that wider margin: a wider margin only measures more.
  struct Row {
    double uy, from, to, margin;
    bool clear;
  };
  Row row(int py) const {
    const double uy = (cy_ - py) / sy_, len = (farX_ + std::fabs(uy)) * (1 + 1e-12);
    const double margin = 1e-9 * len;
    const bool clear = std::fabs(uy) > margin && std::fabs(uy) > 1e-150 && len < 1e149;
    return {uy, from_.cos * uy, to_.cos * uy, margin, clear};
  }
  [[gnu::always_inline]] bool onRow(const Row& r, int px) const {
    const double ux = (px - cx_) / sx_;
    if (!r.clear) return decide(ux, r.uy, r.from - from_.sin * ux, r.to - to_.sin * ux);
    const int half = r.uy < 0;
    bool afterStart = half > from_.half, beforeEnd = half < to_.half;
    if (half == from_.half) {
      const double c0 = r.from - from_.sin * ux;
      if (std::fabs(c0) <= r.margin) return measured(ux, r.uy);
      afterStart = c0 > 0;
    }
    if (half == to_.half) {
      const double c1 = r.to - to_.sin * ux;
      if (std::fabs(c1) <= r.margin) return measured(ux, r.uy);
      beforeEnd = c1 < 0;
    }
    return wraps_ ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
  }

  struct Column {
    double ux, from, to;
  };
  Column column(int px) const {
    const double ux = (px - cx_) / sx_;
    return {ux, from_.sin * ux, to_.sin * ux};
  }
  [[gnu::always_inline]] bool onColumn(const Column& c, int py) const {
    const double uy = (cy_ - py) / sy_;
    return decide(c.ux, uy, from_.cos * uy - c.from, to_.cos * uy - c.to);
  }

  bool operator()(int px, int py) const {
    const double ux = (px - cx_) / sx_, uy = (cy_ - py) / sy_;
    return decide(ux, uy, from_.cross(ux, uy), to_.cross(ux, uy));
  }

 private:
  // A ray from the centre at angle a; half 0 holds the angles below pi, half 1 the rest.
  struct Ray {
    explicit Ray(double a) : angle(a), cos(std::cos(a)), sin(std::sin(a)), half(a >= kTwoPi / 2) {}
    // Positive when (x, y) lies counter-clockwise of the ray, within half a turn.
    double cross(double x, double y) const { return cos * y - sin * x; }
    double angle, cos, sin;
    int half;
  };

  // c0, c1: the cross products of (ux, uy) with the two rays.
  [[gnu::always_inline]] bool decide(double ux, double uy, double c0, double c1) const {
    const double s = std::fabs(ux) + std::fabs(uy);
    // Far from under- and overflow the cross products carry a relative error near 1e-16,
    // and atan2 one near 1e-15: a margin of 1e-9 of the length leaves no doubt. Every doubt
    // (a NaN among them) leads to the measurement, so the order of the checks is free.
    const double margin = 1e-9 * s;
    if (!(std::fabs(uy) > margin && std::fabs(c0) > margin && std::fabs(c1) > margin &&
          s > 1e-150 && s < 1e150))
      return measured(ux, uy);
    const int half = uy < 0;
    const bool afterStart = half != from_.half ? half > from_.half : c0 > 0;
    const bool beforeEnd = half != to_.half ? half < to_.half : c1 < 0;
    return wraps_ ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
  }

  bool measured(double ux, double uy) const {
    double t = turnAngle(ux, uy);
    return wraps_ ? (t >= from_.angle || t <= to_.angle) : (t >= from_.angle && t <= to_.angle);
  }

  // sx_, sy_: the half-axes, or 1 for one of none (dividing by 1 leaves a value as it is).
  double cx_, cy_, sx_, sy_, farX_;
  Ray from_, to_;
  bool wraps_;
};

double wrapFraction(double f) {
  f = std::fmod(f, 1.0);
  return f < 0 ? f + 1.0 : f;
}

// The whole pixels from lo to hi that lie on a line of n pixels (none: hi < lo).
void span(double lo, double hi, int n, int& first, int& last) {
  first = static_cast<int>(std::clamp(std::ceil(lo), 0.0, double(n)));
  last = static_cast<int>(std::clamp(std::floor(hi), -1.0, double(n - 1)));
}

}  // namespace

int pixel(double v) {
  if (!(v == v)) return -(1 << 24);
  v = std::clamp(v, -kFar * 4, kFar * 4);
  // Half away from zero, as lround, without a library call for every pixel: at this size the
  // fraction left after truncation is exact.
  const int whole = static_cast<int>(v);
  const double rest = v - whole;
  return whole + (rest >= 0.5) - (rest <= -0.5);
}

void line(Framebuffer& fb, Point a, Point b, ColorIndex c, DrawMode mode) {
  if (!finite(a) || !finite(b)) return;
  double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  bool far = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}) > kFar;
  if (far && !clip(x0, y0, x1, y1)) return;
  int ix0 = pixel(x0), iy0 = pixel(y0), ix1 = pixel(x1), iy1 = pixel(y1);
  int dx = std::abs(ix1 - ix0), dy = -std::abs(iy1 - iy0);
  int sx = ix0 < ix1 ? 1 : -1, sy = iy0 < iy1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    fb.plot(ix0, iy0, c, mode);
    if (ix0 == ix1 && iy0 == iy1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, ix0 += sx;
    if (e2 <= dx) err += dx, iy0 += sy;
  }
}

void box(Framebuffer& fb, Point a, Point b, ColorIndex c, DrawMode mode) {
  if (!finite(a) || !finite(b)) return;
  int x0 = pixel(a.x), y0 = pixel(a.y), x1 = pixel(b.x), y1 = pixel(b.y);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  int cx0 = std::max(x0, -1), cx1 = std::min(x1, kScreenW);
  int cy0 = std::max(y0 + 1, -1), cy1 = std::min(y1 - 1, kScreenH);
  for (int x = cx0; x <= cx1; ++x) {
    fb.plot(x, y0, c, mode);
    if (y1 != y0) fb.plot(x, y1, c, mode);
  }
  for (int y = cy0; y <= cy1; ++y) {
    fb.plot(x0, y, c, mode);
    if (x1 != x0) fb.plot(x1, y, c, mode);
  }
}

namespace {

// The pixel a value rounds to, if it lies on a line of n pixels: as pixel(), cheaper, since
// only values on the screen are wanted.
bool onScreen(double v, int n, int& p) {
  if (!(v > -0.5 && v < n - 0.5)) return false;
  const int whole = static_cast<int>(v);
  p = whole + (v - whole >= 0.5);
  return true;
}

// One point on each side for every pixel row, and one above and below for every pixel column:
// together they leave no gap, however thin or flat the ellipse. Rows and columns come from
// span(), so they lie on the screen. A pixel that already holds the colour is left as it is
// without asking the arc: many points of an outline fall on the same pixel.
template <bool kWhole>
void outline(Framebuffer& fb, double cx, double cy, double rx, double ry, const ArcTest* arc,
             ColorIndex c) {
  int rowLo, rowHi, colLo, colHi;
  span(cy - ry, cy + ry, kScreenH, rowLo, rowHi);
  span(cx - rx, cx + rx, kScreenW, colLo, colHi);
  for (int py = rowLo; py <= rowHi; ++py) {
    double u = ry > 0 ? (py - cy) / ry : 0;
    double dx = rx * std::sqrt(std::max(0.0, 1 - u * u));
    int px0 = 0, px1 = 0;
    const bool left = onScreen(cx - dx, kScreenW, px0), right = onScreen(cx + dx, kScreenW, px1);
    if constexpr (kWhole) {
      if (left) fb.plot(px0, py, c, DrawMode::Plain);
      if (right) fb.plot(px1, py, c, DrawMode::Plain);
    } else {
      if (!left && !right) continue;
      const ArcTest::Row r = arc->row(py);
      if (left && fb.at(px0, py) != c && arc->onRow(r, px0)) fb.plot(px0, py, c, DrawMode::Plain);
      if (right && fb.at(px1, py) != c && arc->onRow(r, px1)) fb.plot(px1, py, c, DrawMode::Plain);
    }
  }
  for (int px = colLo; px <= colHi; ++px) {
    double u = rx > 0 ? (px - cx) / rx : 0;
    double dy = ry * std::sqrt(std::max(0.0, 1 - u * u));
    int py0, py1;
    const bool top = onScreen(cy - dy, kScreenH, py0), bottom = onScreen(cy + dy, kScreenH, py1);
    if constexpr (kWhole) {
      if (top) fb.plot(px, py0, c, DrawMode::Plain);
      if (bottom) fb.plot(px, py1, c, DrawMode::Plain);
    } else {
      if (!top && !bottom) continue;
      const ArcTest::Column l = arc->column(px);
      if (top && fb.at(px, py0) != c && arc->onColumn(l, py0)) fb.plot(px, py0, c, DrawMode::Plain);
      if (bottom && fb.at(px, py1) != c && arc->onColumn(l, py1))
        fb.plot(px, py1, c, DrawMode::Plain);
    }
  }
  if (rowLo <= rowHi || colLo <= colHi) return;
  // Smaller than a pixel in both directions.
  int px = pixel(cx), py = pixel(cy);
  if (fb.inside(px, py) && (kWhole || (*arc)(px, py))) fb.plot(px, py, c, DrawMode::Plain);
}

}  // namespace

void ellipse(Framebuffer& fb, Point centre, double rx, double ry, bool whole, double start,
             double end, ColorIndex c) {
  if (!finite(centre) || !std::isfinite(rx) || !std::isfinite(ry)) return;
  if (!whole && !(std::isfinite(start) && std::isfinite(end))) return;
  rx = std::fabs(rx), ry = std::fabs(ry);
  if (whole) return outline<true>(fb, centre.x, centre.y, rx, ry, nullptr, c);
  const ArcTest arc(centre, rx, ry, wrapFraction(start) * kTwoPi, wrapFraction(end) * kTwoPi);
  outline<false>(fb, centre.x, centre.y, rx, ry, &arc, c);
}

void text(Framebuffer& fb, Point at, const Sjis& s, double sx, double sy, ColorIndex c) {
  if (!finite(at) || !(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  double x = at.x;
  for (std::size_t i = 0; i < s.size() && x < kScreenW + 1;) {
    std::size_t n = charBytes(s, i);
    auto b0 = static_cast<std::uint8_t>(s[i]);
    GlyphRef g = n == 2 ? glyphDouble(b0, static_cast<std::uint8_t>(s[i + 1])) : glyphSingle(b0);
    for (int gy = 0; gy < 16; ++gy) {
      int y0 = pixel(at.y + gy * sy), y1 = pixel(at.y + (gy + 1) * sy) - 1;
      if (y1 < 0 || y0 >= kScreenH) continue;
      y0 = std::max(y0, 0), y1 = std::min(y1, kScreenH - 1);
      for (int gx = 0; gx < g.width; ++gx) {
        if (!g.at(gx, gy)) continue;
        int x0 = pixel(x + gx * sx), x1 = pixel(x + (gx + 1) * sx) - 1;
        if (x1 < 0 || x0 >= kScreenW) continue;
        x0 = std::max(x0, 0), x1 = std::min(x1, kScreenW - 1);
        for (int py = y0; py <= y1; ++py)
          for (int px = x0; px <= x1; ++px) fb.plot(px, py, c, DrawMode::Plain);
      }
    }
    x += g.width * sx;
    i += n;
  }
}

}  // namespace kt::raster
