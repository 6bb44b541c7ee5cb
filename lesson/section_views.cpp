#include "lesson/section_views.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lesson/cuts.h"
#include "lesson/sections.h"
#include "program/simulation/screen_marks.h"
#include "runtime/raster.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

constexpr double kSlack = 1e-6;
// A hair more for lengths in cm worked out from pixels, so that a pixel on an edge is in.
constexpr double kCmSlack = 1e-9;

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

// Inside the ellipse with half-axes rx and ry about (cx, cy); one too flat to have a row of
// its own is its middle row.
bool inEllipse(double dx, double dy, double rx, double ry) {
  if (ry < 0.5) return std::fabs(dy) < 0.5 && std::fabs(dx) <= rx + kSlack;
  return (dx * dx) / (rx * rx + kSlack) + (dy * dy) / (ry * ry) <= 1 + kSlack;
}

[[gnu::noinline]] void dot(Framebuffer& fb, Point at, double radius, ColorIndex c) {
  const int r = static_cast<int>(std::ceil(radius));
  const int cx = static_cast<int>(std::lround(at.x)), cy = static_cast<int>(std::lround(at.y));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dx * dx + dy * dy <= radius * radius) fb.plot(cx + dx, cy + dy, c, DrawMode::Plain);
}

// The screen's widest reach of the figure from the axis.
double widestOnScreen(const Shape& s) {
  if (s.corners.empty()) return s.centre.x + s.rx - kAxisX;
  double x = 0;
  for (Point p : s.corners) x = std::max(x, double{p.x});
  return x - kAxisX;
}

// A line `width` pixels wide, its copies side by side across it (across = x, or y).
[[gnu::noinline]] void wideLine(Framebuffer& fb, Point a, Point b, int width, bool acrossX,
                                ColorIndex c) {
  for (int k = 0; k < width; ++k) {
    const float d = static_cast<float>(k) - static_cast<float>(width - 1) / 2;
    const Point shift = acrossX ? Point{d, 0} : Point{0, d};
    raster::line(fb, {a.x + shift.x, a.y + shift.y}, {b.x + shift.x, b.y + shift.y}, c,
                 DrawMode::Plain);
  }
}

int textWidth(const Sjis& s, int scale) {
  return static_cast<int>(s.size()) * 8 * scale;  // a double-byte glyph is 16 wide
}

constexpr int kMargin = 8, kRowGap = 6;

int rowHeight(const CutLabels& labels) {
  return 16 * labels.scale + kRowGap;
}

// A name in its row, placed left of `anchor` (ending there) or right of it (beginning there),
// kept inside [left, right]; and its leader from its edge towards `to` (below it, or above it
// for a name under the shape) to `to`.
void name(Framebuffer& fb, const std::string& text, float anchor, bool leftward, float top,
          float left, float right, Point to, const CutLabels& labels) {
  const Sjis s = sj(text);
  const float w = static_cast<float>(textWidth(s, labels.scale));
  float x = leftward ? anchor - w : anchor;
  x = std::clamp(x, left, std::max(left, right - w));
  raster::text(fb, {x, top}, s, labels.scale, labels.scale, kRadiusColour);
  const float under = to.y > top ? top + 16.0f * static_cast<float>(labels.scale) + 2 : top - 2;
  const float from = std::clamp(to.x, x + 4, x + w - 4);
  // As wide as the glyphs' strokes, so that it shows wherever the picture is shrunk.
  wideLine(fb, {from, under}, to, labels.scale, true, kRadiusColour);
  dot(fb, to, 1.5 + 0.5 * labels.scale, kRadiusColour);
}

}  // namespace

std::string radiusName(RadiusName kind, double cm, Language l) {
  // In the order of RadiusName, English then Japanese.
  static const char* const kWords[2][4] = {{"radius ", "inner radius ", "outer radius ", "a point"},
                                           {"半径 ", "内側の半径 ", "外側の半径 ", "点"}};
  std::string s = kWords[l == Language::Japanese][static_cast<int>(kind)];
  if (kind != RadiusName::Point) s += lengthText(cm) + " cm";
  return s;
}

TextPlane axisMarkPlane() {
  TextPlane t;
  for (int row = kAxisFirstRow; row <= kAxisLastRow; ++row)
    t.write({kAxisColumn, row}, sj("│"), 2, kAttrNormal);
  return t;
}

void drawThroughAxis(Framebuffer& fb, const Figure& f, Fill fill) {
  const Profile& profile = solidOfFigure(f).profile;
  const Bounds b = boundsOf(profile);
  const double height = b.top - b.bottom;
  // Its middle where the screen's figure has its middle, on the screen's rows.
  const double base = std::round(screenRowAt(f, height / 2) + height * kCutPixelsPerCm / 2);
  std::vector<std::vector<Stretch>> rows(kScreenH);
  for (int y = 0; y < kScreenH; ++y) {
    const double at = b.bottom + (base - (y + 0.5)) / kCutPixelsPerCm;
    if (at >= b.bottom - kCmSlack && at <= b.top + kCmSlack)
      rows[static_cast<std::size_t>(y)] = stretchesAt(profile, std::clamp(at, b.bottom, b.top));
  }
  auto inside = [&](int x, int y) {
    if (y < 0 || y >= kScreenH) return false;
    const double r = std::fabs(x + 0.5 - kAxisLine) / kCutPixelsPerCm;
    for (const Stretch& s : rows[static_cast<std::size_t>(y)])
      if (r >= s.inner - kCmSlack && r <= s.outer + kCmSlack) return true;
    return false;
  };
  paint(fb, 0, 0, kScreenW - 1, kScreenH - 1, fill, kThroughAxisColour, inside);
}

void drawCutOnSolid(Framebuffer& fb, const Figure& f, double height, Fill fill) {
  const Cut cut = cutAcross(solidOfFigure(f).profile, height);
  if (cut.parts.empty()) return;
  const double row = screenRowAt(f, height);
  const Point centre{static_cast<float>(kAxisX), static_cast<float>(row)};
  if (cut.shape() == CutShape::Point) {
    dot(fb, centre, 3, kAcrossColour);
    return;
  }
  // Where the screen's figure is at that row: the ellipses lie on its picture.
  std::vector<Extent> at = extentAtRow(f.shape, row);
  if (at.empty()) return;
  const double ro = std::max(0.0, double{at.back().right} - kAxisX);
  const double ri = f.shape.onAxis ? 0 : std::max(0.0, double{at.front().left} - kAxisX);
  const double ho = sweepHalfHeight(f, ro), hi = sweepHalfHeight(f, ri);
  if (cut.shape() == CutShape::Circle) {
    raster::ellipse(fb, centre, ro, ho, true, 0, 0, kAcrossColour);
    raster::ellipse(fb, centre, ro, ho + 1, true, 0, 0, kAcrossColour);
    return;
  }
  const bool ring = cut.shape() != CutShape::Disc && ri > 0;
  const int reach = static_cast<int>(std::ceil(ho)) + 1;
  paint(fb, static_cast<int>(kAxisX - ro - 1), static_cast<int>(row) - reach,
        static_cast<int>(kAxisX + ro + 1), static_cast<int>(row) + reach, fill, kAcrossColour,
        [&](int x, int y) {
          const double dx = x - kAxisX, dy = y - row;
          return inEllipse(dx, dy, ro, ho) &&
                 !(ring && inEllipse(dx, dy, ri - 1, hi * (ri - 1) / ri));
        });
  // The rims, so that a ring thinner than a pixel still shows.
  raster::ellipse(fb, centre, ro, ho, true, 0, 0, kAcrossColour);
  if (ring) raster::ellipse(fb, centre, ri, hi, true, 0, 0, kAcrossColour);
}

void drawCutLevel(Framebuffer& fb, const Figure& f, double height) {
  const int row = static_cast<int>(std::lround(screenRowAt(f, height)));
  const int reach = static_cast<int>(std::ceil(widestOnScreen(f.shape))) + 24;
  for (int x = kAxisX - reach; x <= kAxisX + reach; ++x) {
    if ((x - kAxisX + reach) % 20 >= 14) continue;
    for (int d = -3; d <= 2; ++d)
      fb.plot(x, row + d, d == -3 || d == 2 ? 0 : kCutLevelColour, DrawMode::Plain);
  }
}

int labelRows(const CutLabels& labels) {
  return kMargin + rowHeight(labels);
}

void drawTrueShape(Framebuffer& fb, const Figure& f, double height, Point centre, float namesTop,
                   float namesBottom, Fill fill, const CutLabels& labels) {
  const Cut cut = cutAcross(solidOfFigure(f).profile, height);
  if (cut.parts.empty()) return;
  const double cx = centre.x, cy = centre.y;
  const CutShape shape = cut.shape();
  for (const CutPart& part : cut.parts) {
    const double ro = part.outer * kCutPixelsPerCm, ri = part.inner * kCutPixelsPerCm;
    if (part.shape == CutShape::Point) continue;
    // A circle is a line: a pixel either side of its radius.
    const bool line = part.shape == CutShape::Circle;
    paint(fb, static_cast<int>(cx - ro - 2), static_cast<int>(cy - ro - 2),
          static_cast<int>(cx + ro + 2), static_cast<int>(cy + ro + 2), line ? Fill::Solid : fill,
          kAcrossColour, [&](int x, int y) {
            const double d = std::hypot(x - cx, y - cy);
            if (line) return std::fabs(d - ro) <= 1 + kSlack;
            return d <= ro + kSlack && d >= ri - kSlack;
          });
  }
  const float right = static_cast<float>(2 * cx - kMargin), left = kMargin;
  // A row above the shape, and one below it: each name's leader meets no other name.
  const float row0 = namesTop + kMargin;
  const float row1 = namesBottom - kMargin - 16.0f * static_cast<float>(labels.scale);
  const float gap = 8.0f * static_cast<float>(labels.scale);
  const CutPart& outer = cut.parts.back();
  const CutPart& inner = cut.parts.front();
  // The axis seen end on, longer where the cut is a point on it, so that it shows round the dot.
  const int arm = shape == CutShape::Point ? 8 : 4;
  for (int d = -arm; d <= arm; ++d) {
    fb.plot(static_cast<int>(cx) + d, static_cast<int>(cy), kAxisEndColour, DrawMode::Plain);
    fb.plot(static_cast<int>(cx), static_cast<int>(cy) + d, kAxisEndColour, DrawMode::Plain);
  }
  if (shape == CutShape::Point) {
    dot(fb, centre, 4, kAcrossColour);
    name(fb, radiusName(RadiusName::Point, 0, labels.language), centre.x + gap, false, row0, left,
         right, {centre.x, centre.y - 5}, labels);
    return;
  }
  // The outer radius to the right, named above the shape; a ring's inner one to the left,
  // named below it.
  const double ro = outer.outer * kCutPixelsPerCm;
  const bool ring = shape == CutShape::Ring || (shape == CutShape::Several && inner.inner > 0);
  wideLine(fb, centre, {static_cast<float>(cx + ro), centre.y}, labels.scale, false, kRadiusColour);
  name(fb,
       radiusName(ring ? RadiusName::Outer : RadiusName::Radius,
                  shape == CutShape::Circle ? outer.inner : outer.outer, labels.language),
       centre.x + gap, false, row0, left, right, {static_cast<float>(cx + ro / 2), centre.y},
       labels);
  if (!ring) return;
  const double ri = inner.inner * kCutPixelsPerCm;
  wideLine(fb, centre, {static_cast<float>(cx - ri), centre.y}, labels.scale, false, kRadiusColour);
  name(fb, radiusName(RadiusName::Inner, inner.inner, labels.language), centre.x - gap, true, row1,
       left, right, {static_cast<float>(cx - ri / 2), centre.y}, labels);
}

}  // namespace kt
