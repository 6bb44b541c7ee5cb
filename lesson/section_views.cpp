#include "lesson/section_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lesson/sections.h"
#include "program/simulation/screen_marks.h"
#include "runtime/raster.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

constexpr double kSlack = 1e-6;

// Paints the pixels of a region within [x0, x1] x [y0, y1]: all of them, or its edge and
// every fourth diagonal.
template <class Inside>
void paint(Framebuffer& fb, int x0, int y0, int x1, int y1, Fill fill, ColorIndex c,
           Inside inside) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, kScreenW - 1), y1 = std::min(y1, kScreenH - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!inside(x, y)) continue;
      const bool edge =
          !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      if (fill == Fill::Solid || edge || (x + y) % 4 == 0) fb.plot(x, y, c, DrawMode::Plain);
    }
}

bool inFigure(const Shape& s, int x, int y) {
  for (Extent e : extentAtRow(s, y))
    if (x >= e.left - kSlack && x <= e.right + kSlack) return true;
  return false;
}

// Inside the ellipse with half-axes rx and ry about (cx, cy); one too flat to have a row of
// its own is its middle row.
bool inEllipse(double dx, double dy, double rx, double ry) {
  if (ry < 0.5) return std::fabs(dy) < 0.5 && std::fabs(dx) <= rx + kSlack;
  return (dx * dx) / (rx * rx + kSlack) + (dy * dy) / (ry * ry) <= 1 + kSlack;
}

void label(Framebuffer& fb, Point at, float length, ColorIndex c) {
  const std::string digits = std::to_string(static_cast<int>(std::lround(length)));
  raster::text(fb, {static_cast<float>(at.x - 4.0 * digits.size()), at.y}, digits, 1, 1, c);
}

}  // namespace

TextPlane axisMarkPlane() {
  TextPlane t;
  for (int row = kAxisFirstRow; row <= kAxisLastRow; ++row)
    t.write({kAxisColumn, row}, sj("│"), 2, kAttrNormal);
  return t;
}

void drawThroughAxis(Framebuffer& fb, const Figure& f, Fill fill) {
  const Shape& s = f.shape;
  const int top = sectionRow(f, sectionTop(f)), base = sectionBase(f);
  paint(fb, 0, top, kScreenW - 1, base, fill, kThroughAxisColour,
        [&](int x, int y) { return inFigure(s, x, y) || inFigure(s, 2 * kAxisX - x, y); });
}

void drawCutOnSolid(Framebuffer& fb, const Figure& f, int height, Fill fill) {
  const float tilt = f.shape.tilt;
  const double row = sectionRow(f, height);
  for (Span sp : sectionAt(f, height)) {
    const double ro = sp.outer, ri = sp.inner;
    const int reach = static_cast<int>(std::ceil(ro * tilt)) + 1;
    paint(fb, static_cast<int>(kAxisX - ro - 1), static_cast<int>(row) - reach,
          static_cast<int>(kAxisX + ro + 1), static_cast<int>(row) + reach, fill, kAcrossColour,
          [&](int x, int y) {
            const double dx = x - kAxisX, dy = y - row;
            return inEllipse(dx, dy, ro, ro * tilt) &&
                   !(ri > 0 && inEllipse(dx, dy, ri - 1, (ri - 1) * tilt));
          });
    // The rims, so that a ring thinner than a pixel still shows.
    const Point c{static_cast<float>(kAxisX), static_cast<float>(row)};
    raster::ellipse(fb, c, ro, ro * tilt, true, 0, 0, kAcrossColour);
    if (ri > 0) raster::ellipse(fb, c, ri, ri * tilt, true, 0, 0, kAcrossColour);
  }
}

void drawCutLevel(Framebuffer& fb, const Figure& f, int height) {
  const std::vector<Span> spans = sectionAt(f, height);
  if (spans.empty()) return;
  const int reach = static_cast<int>(std::ceil(spans.back().outer)) + 24;
  const int row = sectionRow(f, height);
  for (int x = kAxisX - reach; x <= kAxisX + reach; ++x)
    if ((x - kAxisX + reach) % 10 < 6) {
      fb.plot(x, row, kAcrossColour, DrawMode::Plain);
      fb.plot(x, row + 1, kAcrossColour, DrawMode::Plain);
    }
}

void drawTrueShape(Framebuffer& fb, const Figure& f, int height, Point centre, Fill fill) {
  const std::vector<Span> spans = sectionAt(f, height);
  if (spans.empty()) return;
  const double cx = centre.x, cy = centre.y;
  for (Span sp : spans) {
    const double ro = sp.outer, ri = sp.inner;
    paint(fb, static_cast<int>(cx - ro - 1), static_cast<int>(cy - ro - 1),
          static_cast<int>(cx + ro + 1), static_cast<int>(cy + ro + 1), fill, kAcrossColour,
          [&](int x, int y) {
            const double d = std::hypot(x - cx, y - cy);
            return d <= ro + kSlack && d >= ri - kSlack;
          });
    raster::ellipse(fb, centre, ro, ro, true, 0, 0, kAcrossColour);
    if (ri > 0) raster::ellipse(fb, centre, ri, ri, true, 0, 0, kAcrossColour);
  }
  // The radii: the outer one to the right, the inner one to the left, each labelled above its
  // middle with its length.
  const Span& sp = spans.back();
  raster::line(fb, centre, {static_cast<float>(cx + sp.outer), centre.y}, kRadiusColour,
               DrawMode::Plain);
  // The outer length over the ring itself, clear of the inner circle.
  label(
      fb,
      {static_cast<float>(cx + (spans.front().inner + sp.outer) / 2), static_cast<float>(cy - 20)},
      sp.outer, kRadiusColour);
  if (spans.front().inner > 0) {
    const float ri = spans.front().inner;
    raster::line(fb, centre, {static_cast<float>(cx - ri), centre.y}, kRadiusColour,
                 DrawMode::Plain);
    label(fb, {static_cast<float>(cx - ri / 2), static_cast<float>(cy - 20)}, ri, kRadiusColour);
  }
  for (int d = -4; d <= 4; ++d) {
    fb.plot(static_cast<int>(cx) + d, static_cast<int>(cy), kAxisEndColour, DrawMode::Plain);
    fb.plot(static_cast<int>(cx), static_cast<int>(cy) + d, kAxisEndColour, DrawMode::Plain);
  }
}

}  // namespace kt
