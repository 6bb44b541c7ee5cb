// The cut pictures against each solid as tests/solid_rules.h states it by the formulas a pupil
// uses, at 20 pixels to the centimetre: through the axis the filled pixels are the figure and
// its mirror image (one shape where it stands on the axis, the sphere's a circle); across the
// axis the true shape's radii, measured in the picture, are the formula's at the ends, the
// apexes, the tangents and between, a point at an apex and a line at a tangent; on the
// screen's picture of the solid the cut lies where the screen's figure is at that height, a
// hole's ellipse at the flatness the sweep gives the hole.
#include "lesson/section_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lesson/section_pictures.h"
#include "program/figure_records.h"
#include "tests/solid_rules.h"

namespace kt {
namespace {

using test::SolidRule;
using test::solidRules;
using test::Span;

constexpr double kPx = 20;        // pixels to the centimetre
constexpr double kLine = 321;     // the axis mark's line, between its pixels 320 and 321
constexpr int kScreenAxis = 319;  // the centre line of every ellipse the sweep draws
constexpr double kTiny = 1e-9;

// What a cut is, by the formula: none, a point, a circle (a line), a disc or a ring.
enum class Kind { None, Point, Circle, Disc, Ring };
Kind kindOf(const std::vector<Span>& spans) {
  if (spans.empty()) return Kind::None;
  const Span s = spans.front();
  if (s.outer < kTiny) return Kind::Point;
  if (s.outer - s.inner < kTiny) return Kind::Circle;
  return s.inner < kTiny ? Kind::Disc : Kind::Ring;
}

// The heights to look at: both ends, every special height, and between them.
std::vector<double> heightsOf(const SolidRule& r) {
  std::vector<double> hs = r.special;
  for (int k = 1; k < 8; ++k) hs.push_back(r.height * k / 8);
  hs.push_back(r.height * 0.37);
  return hs;
}

const Figure& figure(const SolidRule& r) {
  return *figureNumbered(r.figure);
}

TEST(SectionThroughAxis, FilledPixelsAreTheFigureAndItsMirrorImage) {
  for (const SolidRule& rule : solidRules()) {
    SCOPED_TRACE("figure " + std::to_string(rule.figure));
    Framebuffer solid, hatched;
    drawThroughAxis(solid, figure(rule), Fill::Solid);
    drawThroughAxis(hatched, figure(rule), Fill::Hatched);
    auto filled = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < kScreenW && y < kScreenH &&
             solid.at(x, y) == kThroughAxisColour;
    };
    int top = kScreenH, bottom = -1, left = kScreenW, right = -1;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x)
        if (filled(x, y)) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    ASSERT_GE(bottom, 0);
    double widest = 0;
    for (double y = 0; y <= rule.height; y += 0.01)
      for (Span s : rule.cut(y)) widest = std::max(widest, s.outer);
    EXPECT_NEAR(bottom - top + 1, rule.height * kPx, 1);
    // The widest row may lie a pixel's half-height from a corner: a pixel less each side.
    EXPECT_NEAR(right - left + 1, 2 * widest * kPx, 2);
    // Symmetric about the axis's line.
    EXPECT_NEAR((left + right + 1) / 2.0, kLine, 0.5);

    // Each pixel by its centre, against the formula: only those within a hair of an edge may
    // go either way.
    const double base = bottom + 1, edge = 0.6 / kPx;
    int wrong = 0;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        const double t = (base - (y + 0.5)) / kPx, r = std::fabs(x + 0.5 - kLine) / kPx;
        bool surelyIn = false, maybeIn = false;
        for (double dt : {-edge, 0.0, edge})
          for (Span s : rule.cut(t + dt)) {
            maybeIn = maybeIn || (r >= s.inner - edge && r <= s.outer + edge);
            surelyIn = surelyIn || (dt == 0 && t > edge && t < rule.height - edge &&
                                    r >= s.inner + edge && r <= s.outer - edge);
          }
        const bool got = filled(x, y);
        if (got ? !maybeIn : surelyIn) ++wrong;
        if (solid.at(x, y) != 0 && !got) ++wrong;
        // Hatched: within the solid fill, its edge drawn whole so that the shape reads as one.
        const bool border = got && (!filled(x - 1, y) || !filled(x + 1, y) || !filled(x, y - 1) ||
                                    !filled(x, y + 1));
        if (hatched.at(x, y) == kThroughAxisColour ? !got : border) ++wrong;
      }
    EXPECT_EQ(wrong, 0);

    // One shape across the axis where the figure stands on it, two apart from it: the runs of
    // filled pixels along each row.
    for (int y = top; y <= bottom; ++y) {
      int runs = 0;
      for (int x = 0; x < kScreenW; ++x) runs += filled(x, y) && !filled(x - 1, y);
      ASSERT_EQ(runs, rule.standsOnAxis ? 1 : 2) << "row " << y;
    }
  }
}

TEST(SectionThroughAxis, CylinderIsOneFilledRectangleAndSphereACircle) {
  Framebuffer fb;
  drawThroughAxis(fb, *figureNumbered(1), Fill::Solid);
  int filled = 0, x0 = kScreenW, x1 = -1, y0 = kScreenH, y1 = -1;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (fb.at(x, y) == kThroughAxisColour) {
        ++filled;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // 12 cm by 13 cm, every pixel of it, the columns beside the axis too.
  EXPECT_EQ(x1 - x0 + 1, 240);
  EXPECT_EQ(y1 - y0 + 1, 260);
  EXPECT_EQ(filled, 240 * 260);
  // The axis is drawn over it.
  const Picture p = throughAxisPicture(*figureNumbered(1), Fill::Solid);
  for (int y = y0; y <= y1; ++y) {
    ASSERT_EQ(p.at(320, y), 2) << y;
    ASSERT_EQ(p.at(321, y), 2) << y;
    ASSERT_EQ(p.at(319, y), kThroughAxisColour) << y;
    ASSERT_EQ(p.at(322, y), kThroughAxisColour) << y;
  }

  Framebuffer sphere;
  drawThroughAxis(sphere, *figureNumbered(5), Fill::Solid);
  int widest = 0, tallest = 0;
  for (int y = 0; y < kScreenH; ++y) {
    int n = 0;
    for (int x = 0; x < kScreenW; ++x) n += sphere.at(x, y) == kThroughAxisColour;
    widest = std::max(widest, n);
  }
  for (int x = 0; x < kScreenW; ++x) {
    int n = 0;
    for (int y = 0; y < kScreenH; ++y) n += sphere.at(x, y) == kThroughAxisColour;
    tallest = std::max(tallest, n);
  }
  EXPECT_NEAR(widest, 280, 1);
  EXPECT_NEAR(tallest, widest, 1);
}

// The cut-colour pixels of the true shape's panel down the column through its centre, below
// the centre (the names are above it, the radii along the centre row).
struct Measured {
  int first = -1, last = -1;  // -1: no cut colour in the column
  int count = 0;
};
Measured downFromCentre(const Picture& p, Point centre) {
  Measured m;
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  for (int d = 0; cy + d < p.h; ++d)
    if (p.at(cx, cy + d) == kAcrossColour) {
      if (m.first < 0) m.first = d;
      m.last = d;
      ++m.count;
    }
  return m;
}

int countOf(const Picture& p, ColorIndex c) {
  return static_cast<int>(std::count(p.px.begin(), p.px.end(), c));
}

TEST(SectionAcross, TrueShapeIsTheFormulasAtEndsApexesTangentsAndBetween) {
  for (const CutLabels labels : {CutLabels{Language::Japanese, 2}, CutLabels{Language::English, 4}})
    for (const SolidRule& rule : solidRules())
      for (double h : heightsOf(rule)) {
        SCOPED_TRACE("figure " + std::to_string(rule.figure) + " at " + std::to_string(h) +
                     " cm, names at " + std::to_string(labels.scale));
        const std::vector<Span> want = rule.cut(h);
        for (Fill fill : {Fill::Solid, Fill::Hatched}) {
          const Picture p = trueShapePicture(figure(rule), h, fill, labels);
          const Point centre = trueShapeCentre(labels, p.h);
          const Measured m = downFromCentre(p, centre);
          const double ro = want[0].outer * kPx, ri = want[0].inner * kPx;
          const Kind kind = kindOf(want);
          switch (kind) {
            case Kind::None:
              FAIL() << "a height within the solid has no cut";
              break;
            case Kind::Point:
              // A dot on the axis, and nothing else of the cut's colour.
              EXPECT_LE(m.last, 4);
              for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                  if (p.at(x, y) == kAcrossColour) {
                    ASSERT_LE(std::hypot(static_cast<float>(x) - centre.x,
                                         static_cast<float>(y) - centre.y),
                              5)
                        << x << "," << y;
                  }
              break;
            case Kind::Circle:
              // A line: its pixels lie within one of the radius, nothing inside it.
              EXPECT_NEAR(m.first, ro, 1);
              EXPECT_NEAR(m.last, ro, 1);
              EXPECT_LE(m.count, 3);
              break;
            case Kind::Disc:
              EXPECT_NEAR(m.last, ro, 1);
              // Filled from just outside the axis's end-on cross (hatched: the first diagonal).
              EXPECT_LE(m.first, fill == Fill::Solid ? 5 : 9);
              break;
            case Kind::Ring:
              EXPECT_NEAR(m.first, ri, 1);
              EXPECT_NEAR(m.last, ro, 1);
              break;
          }
          // The names lie above and below the shape, never over it: inside the shape, away
          // from the centre row where the radii run, a row holds at most a leader, as wide as
          // the glyphs' strokes.
          for (int y = static_cast<int>(centre.y - ro) + 2; y < centre.y + ro - 2; ++y) {
            if (std::fabs(static_cast<float>(y) - centre.y) <= static_cast<float>(2 + labels.scale))
              continue;
            int named = 0;
            for (int x = 0; x < p.w; ++x) named += p.at(x, y) == kRadiusColour;
            ASSERT_LE(named, labels.scale) << "row " << y;
          }
        }
      }
}

TEST(SectionAcross, OutsideTheSolidNothingIsCut) {
  const Picture blank{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  for (const SolidRule& rule : solidRules())
    for (double h : {-0.05, rule.height + 0.05, 9999.0}) {
      SCOPED_TRACE("figure " + std::to_string(rule.figure) + " at " + std::to_string(h));
      const Picture p = acrossPicture(figure(rule), h, blank, Fill::Solid, {});
      EXPECT_EQ(countOf(p, kAcrossColour), 0);
      EXPECT_EQ(countOf(p, kRadiusColour), 0);
    }
}

// The screen's figures as the simulation draws them, with the rims its sweep follows (their
// distance from the axis and the half-height of their ellipses), from the figures' own
// screen numbers: the cut on the solid's picture lies where the screen's figure is.
struct OnScreen {
  int figure;
  double low, high;           // its lowest and highest rows
  std::vector<double> rim;    // r0, h0, r1, h1: half-heights linear between the two rims
  double (*outerAt)(double);  // its right edge along a row
  double (*innerAt)(double);  // its left edge (figures apart from the axis)
};

double flatness(const OnScreen& s, double r) {
  return s.rim[1] + (r - s.rim[0]) * (s.rim[3] - s.rim[1]) / (s.rim[2] - s.rim[0]);
}

const std::vector<OnScreen>& onScreen() {
  static const double kSphereHalf = 120 * 4 / std::sqrt(17.0);
  static const std::vector<OnScreen> k = {
      {1, 320, 60, {0, 0, 120, 30}, [](double) { return 439.0; }, nullptr},
      {2, 320, 80, {0, 0, 120, 30}, [](double y) { return 320 + 119 * (y - 80) / 240; }, nullptr},
      {3,
       304,
       96,
       {0, 0, 165, 40},
       [](double y) { return 320 + 164 * (1 - std::fabs(y - 200) / 104); },
       nullptr},
      {4,
       280,
       120,
       {125, 31, 205, 51},
       [](double y) { return 444 + 80 * (y - 120) / 160; },
       nullptr},
      {5,
       200 + kSphereHalf,
       200 - kSphereHalf,
       {0, 0, 140, 120 / std::sqrt(17.0)},
       [](double y) {
         const double d = (y - 200) / (120 * 4 / std::sqrt(17.0));
         return 319 + 140 * std::sqrt(std::max(0.0, 1 - d * d));
       },
       nullptr},
      {6,
       304,
       96,
       {84, 21, 244, 61},
       [](double y) { return 404 + 160 * (1 - std::fabs(y - 200) / 104); },
       [](double) { return 404.0; }},
      {7,
       288,
       80,
       {84, 24, 213, 71},
       [](double y) { return 404 + 128 * (y - 80) / 208; },
       [](double) { return 404.0; }},
      {8, 240, 110, {114, 35, 244, 81}, [](double) { return 564.0; }, [](double) { return 434.0; }},
      {9,
       278,
       122,
       {0, 61, 1, 61},
       [](double y) { return 494 + std::sqrt(std::max(0.0, 78.0 * 78 - (y - 200) * (y - 200))); },
       [](double y) { return 494 - std::sqrt(std::max(0.0, 78.0 * 78 - (y - 200) * (y - 200))); }},
      {10,
       272,
       128,
       {0, 44, 1, 44},
       [](double y) { return 414 + std::sqrt(std::max(0.0, 72.0 * 72 - (y - 200) * (y - 200))); },
       [](double) { return 414.0; }},
  };
  return k;
}

TEST(SectionAcross, OnTheSolidWhereTheScreensFigureIsEachEllipseAtItsFlatness) {
  const Picture blank{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  for (const SolidRule& rule : solidRules()) {
    const OnScreen& s = onScreen()[static_cast<std::size_t>(rule.figure - 1)];
    for (double h : heightsOf(rule)) {
      SCOPED_TRACE("figure " + std::to_string(rule.figure) + " at " + std::to_string(h) + " cm");
      const Picture p = acrossPicture(figure(rule), h, blank, Fill::Solid, {});
      // The solid's ends on its picture's ends, heights in proportion between.
      const double row = s.low - h / rule.height * (s.low - s.high);
      const int y = kAcrossSolidTop + static_cast<int>(std::lround(row));
      auto cut = [&](int x, int yy) { return p.at(x, yy) == kAcrossColour; };
      const Kind kind = kindOf(rule.cut(h));
      if (kind == Kind::Point) {
        int n = 0, all = 0;
        for (int yy = 0; yy < kAcrossH; ++yy)
          for (int x = 0; x < kScreenW; ++x) {
            all += cut(x, yy);
            n += cut(x, yy) && std::abs(yy - y) <= 6 && std::abs(x - kScreenAxis) <= 6;
          }
        EXPECT_EQ(n, all);
        EXPECT_GT(n, 0);
        continue;
      }
      int right = -1;
      for (int x = 0; x < kScreenW; ++x)
        if (cut(x, y)) right = x;
      const double ro = s.outerAt(row) - kScreenAxis;
      EXPECT_NEAR(right - kScreenAxis, ro, 1.5);
      // Down the axis's column from the cut's centre: the hole's rim at the hole's own
      // flatness, the outer rim at the outer one's.
      int first = -1, last = -1;
      for (int d = 0; y + d < kAcrossH; ++d)
        if (cut(kScreenAxis, y + d)) {
          if (first < 0) first = d;
          last = d;
        }
      EXPECT_NEAR(last, flatness(s, ro), 1.5);
      if (kind == Kind::Ring) {
        EXPECT_NEAR(first, flatness(s, s.innerAt(row) - kScreenAxis), 1.5);
      } else if (kind == Kind::Circle) {
        EXPECT_GE(first, last - 2);
      } else {
        EXPECT_EQ(first, 0);
      }
    }
  }
}

TEST(SectionAcross, TheLevelStandsOutAndTheSolidBeneathIsKept) {
  // A solid picture of one colour: the cut covers part of it, the rest stays as it was.
  const Picture solid{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH, 5)};
  const Figure& pipe = *figureNumbered(8);
  const Picture p = acrossPicture(pipe, 3, solid, Fill::Solid, {});
  const int row = kAcrossSolidTop + 240 - 60;  // 3 cm up the pipe, 20 pixels to the cm
  EXPECT_EQ(p.at(10, kAcrossSolidTop + 10), 5);
  EXPECT_EQ(p.at(kScreenAxis + 200, row), kAcrossColour);
  // The pipe's hole: inside the inner ellipse the solid shows through.
  EXPECT_EQ(p.at(kScreenAxis + 50, row + 10), 5);
  // The question's solid: the level across the whole solid and beyond it, edged apart.
  const Picture q = markedSolidPicture(pipe, 3, solid);
  int level = 0;
  for (int x = 0; x < kScreenW; ++x) level += q.at(x, row - kAcrossSolidTop) == kCutLevelColour;
  EXPECT_GT(level, 2 * 245 * 6 / 10);
  EXPECT_EQ(countOf(q, kAcrossColour), 0);
}

}  // namespace
}  // namespace kt
