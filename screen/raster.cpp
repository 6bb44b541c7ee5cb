/*
 * Turns shapes given in real-valued screen coordinates, y growing downwards, into single pixels of
 * a framebuffer: lines, box outlines, ellipses with their arcs, and scaled text. Coordinates that
 * are not finite are turned away first, then pixel() rounds the rest to whole pixels. Clipping and
 * clamping keep the loops short even for huge shapes. Nothing is remembered between calls but what
 * has been plotted.
 */
#include "screen/raster.h"

#include <algorithm>
#include <cmath>

#include "screen/glyphs.h"
#include "screen/sjis.h"

namespace kt::raster {

namespace {

constexpr double kFar = 1 << 20;  // beyond this a coordinate is clipped before rasterising
constexpr double kTwoPi = 6.283185307179586;

bool finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Liang-Barsky against a rectangle a little larger than the screen; false if nothing is left.
bool clip(double& x0, double& y0, double& x1, double& y1) {
  // The margin around the screen puts the cut ends off the screen, where their rounding does not
  // show.
  const double lo[2] = {-2, -2}, hi[2] = {kScreenW + 1.0, kScreenH + 1.0};
  double t0 = 0, t1 = 1;
  const double d[2] = {x1 - x0, y1 - y0}, p0[2] = {x0, y0};
  for (int k = 0; k < 2; ++k) {
    for (int side = 0; side < 2; ++side) {
      // For each edge, p tells whether the line runs inwards (negative) or outwards, and q how far
      // inside its start lies. From x = -2000002 to 1999998 the left edge gives p = -4000000, q =
      // -2000000, so t0 = 0.5 and the line starts at x = -2.
      double p = side ? d[k] : -d[k];
      double q = side ? hi[k] - p0[k] : p0[k] - lo[k];
      // Parallel to this edge: wholly outside it, or not cut by it at all.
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
  if (t0 > t1) return false;
  // The new start is kept aside because the new end is still reckoned from the old one.
  double nx0 = x0 + t0 * d[0], ny0 = y0 + t0 * d[1];
  x1 = x0 + t1 * d[0], y1 = y0 + t1 * d[1];
  x0 = nx0, y0 = ny0;
  return true;
}

// Angle of (dx, up) in [0, 2*pi).
double turnAngle(double dx, double up) {
  double a = std::atan2(up, dx);
  return a < 0 ? a + kTwoPi : a;
}

double wrapFraction(double f) {
  // fmod keeps the sign, so -0.25 needs a turn added to become 0.75. A full 1.0 wraps to 0, which
  // is why a whole ellipse is asked for by a flag and not as an arc from 0 to 1.
  f = std::fmod(f, 1.0);
  return f < 0 ? f + 1.0 : f;
}

// The whole pixels from lo to hi that lie on a line of n pixels (none: hi < lo).
void span(double lo, double hi, int n, int& first, int& last) {
  // On 640 pixels, 3.2 to 5.7 gives 4 to 5, and 700 to 800 gives 640 to 639, which is none.
  // Clamping before the cast keeps huge values within int.
  first = static_cast<int>(std::clamp(std::ceil(lo), 0.0, double(n)));
  last = static_cast<int>(std::clamp(std::floor(hi), -1.0, double(n - 1)));
}

}  // namespace

int pixel(double v) {
  // Not a number: answered with a place far off the screen, beyond the range of the clamp below.
  if (!(v == v)) return -(1 << 24);
  v = std::clamp(v, -kFar * 4, kFar * 4);
  return static_cast<int>(std::lround(v));
}

void line(Framebuffer& fb, Point a, Point b, ColorIndex c, DrawMode mode) {
  if (!finite(a) || !finite(b)) return;
  double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  // Only very long lines are clipped. Others are walked in full, off-screen pixels included, so
  // their slope is not disturbed by rounded cut ends.
  bool far = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}) > kFar;
  if (far && !clip(x0, y0, x1, y1)) return;
  int ix0 = pixel(x0), iy0 = pixel(y0), ix1 = pixel(x1), iy1 = pixel(y1);
  int dx = std::abs(ix1 - ix0), dy = -std::abs(iy1 - iy0);
  int sx = ix0 < ix1 ? 1 : -1, sy = iy0 < iy1 ? 1 : -1;
  // Bresenham's walk for all directions: dy is held negative, and err decides whether the next
  // step moves in x, in y or in both. From (0,0) to (4,2) it plots (0,0), (1,1), (2,1), (3,2),
  // (4,2).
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
  // One pixel beyond the screen is enough on each side, so a huge box costs no more than the
  // screen's own outline.
  int cx0 = std::max(x0, -1), cx1 = std::min(x1, kScreenW);
  // The sides leave out the corner rows already drawn, and a box one pixel high or wide draws its
  // edge once. No pixel is plotted twice, which matters in a mode where a second plot would change
  // it again.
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

void ellipse(Framebuffer& fb, Point centre, double rx, double ry, bool whole, double start,
             double end, ColorIndex c) {
  if (!finite(centre) || !std::isfinite(rx) || !std::isfinite(ry)) return;
  if (!whole && !(std::isfinite(start) && std::isfinite(end))) return;
  rx = std::fabs(rx), ry = std::fabs(ry);
  const double cx = centre.x, cy = centre.y;
  const double a0 = wrapFraction(start) * kTwoPi, a1 = wrapFraction(end) * kTwoPi;
  auto inArc = [&](int px, int py) {
    if (whole) return true;
    // The angle in the ellipse's own terms, so that the halves split at its poles.
    double ux = rx > 0 ? (px - cx) / rx : (px - cx), uy = ry > 0 ? (cy - py) / ry : (cy - py);
    double t = turnAngle(ux, uy);
    // An arc from 0.75 to 0.25 passes through angle 0, so a0 > a1 and either condition will do:
    // this is the right half.
    return a0 <= a1 ? (t >= a0 && t <= a1) : (t >= a0 || t <= a1);
  };
  auto put = [&](double x, double y) {
    int px = pixel(x), py = pixel(y);
    // The arc test takes the rounded pixel, not the exact point on the curve.
    if (fb.inside(px, py) && inArc(px, py)) fb.plot(px, py, c, DrawMode::Plain);
  };
  bool any = false;
  // One point on each side for every pixel row, and one above and below for every pixel
  // column: together they leave no gap, however thin or flat the ellipse.
  int rowLo, rowHi, colLo, colHi;
  span(cy - ry, cy + ry, kScreenH, rowLo, rowHi);
  span(cx - rx, cx + rx, kScreenW, colLo, colHi);
  for (int py = rowLo; py <= rowHi; ++py) {
    double u = ry > 0 ? (py - cy) / ry : 0;
    // With rx = 10 and ry = 5, a row 3 from the centre has u = 0.6 and dx = 8. The max keeps a
    // rounding error at the poles from reaching sqrt as a negative number.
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
  if (!any) put(cx, cy);  // smaller than a pixel in both directions
}

void text(Framebuffer& fb, Point at, const Sjis& s, double sx, double sy, ColorIndex c) {
  if (!finite(at) || !(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  double x = at.x;
  for (std::size_t i = 0; i < s.size() && x < kScreenW + 1;) {
    std::size_t n = charBytes(s, i);
    auto b0 = static_cast<std::uint8_t>(s[i]);
    GlyphRef g = n == 2 ? glyphDouble(b0, static_cast<std::uint8_t>(s[i + 1])) : glyphSingle(b0);
    for (int gy = 0; gy < 16; ++gy) {
      // Each dot row ends just before the rounded start of the next, so scaled rows neither
      // overlap nor leave gaps. From 0 at scale 1.5 they cover 0-1, 2, 3-4; below scale 1 some
      // come out empty.
      int y0 = pixel(at.y + gy * sy), y1 = pixel(at.y + (gy + 1) * sy) - 1;
      if (y1 < 0 || y0 >= kScreenH) continue;
      y0 = std::max(y0, 0), y1 = std::min(y1, kScreenH - 1);
      for (int gx = 0; gx < g.width; ++gx) {
        // Only set dots are plotted, so the picture behind the text shows through.
        if (!g.at(gx, gy)) continue;
        int x0 = pixel(x + gx * sx), x1 = pixel(x + (gx + 1) * sx) - 1;
        if (x1 < 0 || x0 >= kScreenW) continue;
        x0 = std::max(x0, 0), x1 = std::min(x1, kScreenW - 1);
        for (int py = y0; py <= y1; ++py)
          for (int px = x0; px <= x1; ++px) fb.plot(px, py, c, DrawMode::Plain);
      }
    }
    // The position advances unrounded, so rounding errors do not add up along the string.
    x += g.width * sx;
    i += n;
  }
}

}  // namespace kt::raster
