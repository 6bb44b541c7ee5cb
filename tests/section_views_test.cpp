// The cuts of the ten solids against the figures as their stated shapes give them, worked out
// here afresh: through the axis the filled pixels are the figure and its mirror image and
// nothing else; across the axis the true shape's radii, measured in the picture, are the
// figure's extent at that height, and where the solid has no material nothing is drawn.
#include "lesson/section_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lesson/section_pictures.h"
#include "lesson/sections.h"
#include "program/figure_records.h"

namespace kt {
namespace {

constexpr int kAxis = 319;  // the centre line every ellipse of the sweep is measured from

// A figure as the words describing it give it: a polygon by its corners, or a circle, a
// half-disc right of its vertical diameter, or (the sphere's, seen from slightly above) a
// half-ellipse. Figures 1 to 5 touch the axis.
struct Stated {
  int number;
  std::vector<Point> corners;
  double cx = 0, cy = 0, rx = 0, ry = 0;
  bool rightHalf = false;
  bool touches = false;

  bool inside(double x, double y) const {
    constexpr double e = 1e-9;
    if (corners.empty()) {
      if (rightHalf && x < cx - e) return false;
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      return u * u + v * v <= 1 + e;
    }
    // Convex, corners in either order: the point lies on one side of every edge.
    int pos = 0, neg = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      const double cross = (double{b.x} - a.x) * (y - a.y) - (double{b.y} - a.y) * (x - a.x);
      pos += cross > e;
      neg += cross < -e;
    }
    return pos == 0 || neg == 0;
  }
  double lowest() const {
    if (corners.empty()) return cy + ry;
    double y = 0;
    for (Point p : corners) y = std::max(y, double{p.y});
    return y;
  }
  double highest() const {
    if (corners.empty()) return cy - ry;
    double y = 1e9;
    for (Point p : corners) y = std::min(y, double{p.y});
    return y;
  }
  // The edge of the figure along a row, found by halving: from a point inside towards `out`.
  double edge(double in, double out, double y) const {
    for (int i = 0; i < 60; ++i) {
      const double mid = (in + out) / 2;
      (inside(mid, y) ? in : out) = mid;
    }
    return in;
  }
  // Its extent across a row, [inner, outer] as radii from the axis; none where it has none.
  std::vector<double> radiiAt(double y) const {
    double in = -1;
    for (double x = 300; x <= 640 && in < 0; x += 0.25)
      if (inside(x, y)) in = x;
    if (in < 0) return {};
    const double outer = edge(in, 700, y) - kAxis;
    const double inner = touches ? 0 : edge(in, 300, y) - kAxis;
    return {inner, outer};
  }
};

const double kSphereHalfHeight = 120 * std::cos(std::atan(0.25));

const std::vector<Stated>& stated() {
  static const std::vector<Stated> figures = {
      {1, {{320, 60}, {439, 60}, {439, 320}, {320, 320}}, 0, 0, 0, 0, false, true},
      {2, {{320, 80}, {439, 320}, {320, 320}}, 0, 0, 0, 0, false, true},
      {3, {{320, 96}, {484, 200}, {320, 304}}, 0, 0, 0, 0, false, true},
      {4, {{320, 120}, {444, 120}, {524, 280}, {320, 280}}, 0, 0, 0, 0, false, true},
      {5, {}, 319, 200, 140, kSphereHalfHeight, true, true},
      {6, {{404, 96}, {564, 200}, {404, 304}}, 0, 0, 0, 0, false, false},
      {7, {{404, 80}, {532, 288}, {404, 288}}, 0, 0, 0, 0, false, false},
      {8, {{434, 110}, {564, 110}, {564, 240}, {434, 240}}, 0, 0, 0, 0, false, false},
      {9, {}, 494, 200, 78, 78, false, false},
      {10, {}, 414, 200, 72, 72, true, false},
  };
  return figures;
}

int baseRow(const Stated& s) {
  return static_cast<int>(std::floor(s.lowest() + 1e-9));
}
int topHeight(const Stated& s) {
  return baseRow(s) - static_cast<int>(std::ceil(s.highest() - 1e-9));
}

TEST(SectionThroughAxis, FilledPixelsAreTheFigureAndItsMirrorImage) {
  for (const Stated& s : stated()) {
    SCOPED_TRACE("figure " + std::to_string(s.number));
    for (Fill fill : {Fill::Solid, Fill::Hatched}) {
      Framebuffer fb;
      drawThroughAxis(fb, *figureNumbered(s.number), fill);
      int region = 0, wrong = 0, missingEdge = 0;
      for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
          auto in = [&](int px, int py) {
            return s.inside(px, py) || s.inside(2 * kAxis - px, py);
          };
          const bool want = in(x, y);
          const bool got = fb.at(x, y) == kThroughAxisColour;
          region += want;
          if (got && !want) ++wrong;
          if (fb.at(x, y) != 0 && fb.at(x, y) != kThroughAxisColour) ++wrong;
          if (fill == Fill::Solid && want && !got) ++wrong;
          // Hatched: the edge is drawn whole, so the region still reads as one.
          const bool edge =
              want && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1));
          if (fill == Fill::Hatched && edge && !got) ++missingEdge;
        }
      EXPECT_GT(region, 2000);
      EXPECT_EQ(wrong, 0) << (fill == Fill::Solid ? "solid" : "hatched");
      EXPECT_EQ(missingEdge, 0);
    }
  }
}

TEST(SectionThroughAxis, TheAxisIsDrawnOverTheFill) {
  const Picture p = throughAxisPicture(*figureNumbered(1), Fill::Solid);
  // In every row of the axis mark some pixel of the mark's cells is the axis colour 2.
  for (int y = 16; y <= 383; ++y) {
    bool axis = false;
    for (int x = 312; x <= 327; ++x) axis = axis || p.at(x, y) == 2;
    ASSERT_TRUE(axis) << "row " << y;
  }
  // Through the figure too: the axis passes the cylinder's middle.
  EXPECT_EQ(p.at(100, 200), 0);
  EXPECT_EQ(p.at(250, 200), kThroughAxisColour);
  EXPECT_EQ(p.at(400, 200), kThroughAxisColour);
}

// The radii of the true shape as the picture shows them: down the column through its centre,
// below the centre (the radii and their lengths are drawn above and along the centre row).
struct Measured {
  int inner = -1, outer = -1;  // -1: no cut colour at all
};
Measured trueShapeRadii(const Picture& p) {
  const int cx = kScreenW + kAcrossPanelW / 2, cy = kAcrossH / 2;
  Measured m;
  for (int d = 0; cy + d < kAcrossH; ++d)
    if (p.at(cx, cy + d) == kAcrossColour) {
      if (m.inner < 0) m.inner = d;
      m.outer = d;
    }
  return m;
}

int cutColourPixels(const Picture& p) {
  return static_cast<int>(std::count(p.px.begin(), p.px.end(), kAcrossColour));
}

TEST(SectionAcross, TrueShapeRadiiAreTheFiguresExtentAtThreeHeights) {
  const Picture blank{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  for (const Stated& s : stated()) {
    const Figure& f = *figureNumbered(s.number);
    const int top = topHeight(s);
    ASSERT_EQ(sectionTop(f), top) << "figure " << s.number;
    for (int height : {top / 5, top / 2, top * 4 / 5}) {
      SCOPED_TRACE("figure " + std::to_string(s.number) + " at height " + std::to_string(height));
      const std::vector<double> want = s.radiiAt(baseRow(s) - height);
      ASSERT_EQ(want.size(), 2u);
      for (Fill fill : {Fill::Solid, Fill::Hatched}) {
        const Picture p = acrossPicture(f, height, blank, fill);
        const Measured m = trueShapeRadii(p);
        EXPECT_NEAR(m.outer, want[1], 1.0);
        if (s.touches) {
          // A disc: filled from just outside the axis's end-on cross at its centre (hatched:
          // from the first diagonal after it).
          EXPECT_LE(m.inner, fill == Fill::Solid ? 5 : 9);
        } else {
          EXPECT_NEAR(m.inner, want[0], 1.0);
        }
        // On the solid: the cut's ellipse reaches the outer radius along its row.
        const int row = kAcrossSolidTop + baseRow(s) - height;
        int right = -1;
        for (int x = 0; x < kScreenW; ++x)
          if (p.at(x, row) == kAcrossColour) right = x;
        EXPECT_NEAR(right - kAxis, want[1], 1.0);
      }
      const std::vector<Span> spans = sectionAt(f, height);
      ASSERT_EQ(spans.size(), 1u);
      EXPECT_NEAR(spans[0].inner, want[0], 1.0);
      EXPECT_NEAR(spans[0].outer, want[1], 1.0);
    }
  }
}

TEST(SectionAcross, NoMaterialGivesNothing) {
  const Picture blank{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  for (const Stated& s : stated()) {
    SCOPED_TRACE("figure " + std::to_string(s.number));
    const Figure& f = *figureNumbered(s.number);
    for (int height : {-1, topHeight(s) + 1, 9999}) {
      EXPECT_TRUE(sectionAt(f, height).empty()) << height;
      EXPECT_EQ(cutColourPixels(acrossPicture(f, height, blank, Fill::Solid)), 0) << height;
    }
    // The base and the top are still the solid: a disc, a ring or the point of a cone.
    EXPECT_FALSE(sectionAt(f, 0).empty());
    EXPECT_FALSE(sectionAt(f, topHeight(s)).empty());
  }
}

TEST(SectionAcross, TheSolidBeneathIsKeptAroundTheCut) {
  // A solid picture of one colour: the cut covers part of it, the rest stays as it was.
  const Picture solid{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH, 5)};
  const Picture p = acrossPicture(*figureNumbered(8), 60, solid, Fill::Solid);
  EXPECT_EQ(p.at(10, kAcrossSolidTop + 10), 5);
  EXPECT_EQ(p.at(kAxis + 200, kAcrossSolidTop + sectionRow(*figureNumbered(8), 60)), kAcrossColour);
  // The pipe's hole: inside the inner ellipse the solid shows through.
  EXPECT_EQ(p.at(kAxis + 50, kAcrossSolidTop + sectionRow(*figureNumbered(8), 60)), 5);
}

}  // namespace
}  // namespace kt
