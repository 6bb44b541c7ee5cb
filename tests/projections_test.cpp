// The 投影図 of the ten solids against views worked out here by hand from the figures' words:
// in the picture, every edge stated is drawn where it should be at 20 px a centimetre (solid
// lines unbroken, hidden ones dashed), no edge is drawn that is not stated, the front view's
// outline is the cut through the axis, and both views are as wide as the solid. Outlines of
// one's own show what the ten do not: a circle hidden from above, a rim hidden from the front.
#include "lesson/projections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lesson/cuts.h"
#include "lesson/projection_views.h"
#include "lesson/solids.h"
#include "runtime/glyphs.h"
#include "runtime/sjis.h"

namespace kt {
namespace {

constexpr double kPxPerCm = 20;
constexpr double kPi = 3.14159265358979323846;

// An edge of the front view in cm: a segment, or an arc of a circle (degrees, counter-clockwise
// from the right).
struct Edge {
  double x0, y0, x1, y1;
  bool hidden = false;
  double radius = 0, from = 0, to = 0;  // an arc about (x0, y0) when radius > 0

  XY at(double t) const {
    if (radius > 0) {
      const double a = (from + t * (to - from)) * kPi / 180;
      return {x0 + radius * std::cos(a), y0 + radius * std::sin(a)};
    }
    return {x0 + t * (x1 - x0), y0 + t * (y1 - y0)};
  }
  double length() const {
    return radius > 0 ? radius * (to - from) * kPi / 180 : std::hypot(x1 - x0, y1 - y0);
  }
};

Edge seg(double x0, double y0, double x1, double y1, bool hidden = false) {
  return {x0, y0, x1, y1, hidden};
}
Edge arc(double cx, double cy, double r, double from, double to, bool hidden = false) {
  return {cx, cy, 0, 0, hidden, r, from, to};
}

// A segment on the right of the axis and its mirror image.
std::vector<Edge> both(double x0, double y0, double x1, double y1, bool hidden = false) {
  return {seg(x0, y0, x1, y1, hidden), seg(-x0, y0, -x1, y1, hidden)};
}

struct Circle {
  double radius;
  bool hidden;
};

struct Views {
  int figure;
  double outer, height;
  std::vector<Edge> front;
  std::vector<Circle> top;
};

std::vector<Edge> joined(std::initializer_list<std::vector<Edge>> parts) {
  std::vector<Edge> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Each solid seen from the front and from above, as a pupil draws it.
const std::vector<Views>& statedViews() {
  static const std::vector<Views> kViews = {
      // A cylinder 6 cm in radius and 13 cm tall: a rectangle, a circle.
      {1, 6, 13, joined({{seg(-6, 0, 6, 0), seg(-6, 13, 6, 13)}, both(6, 0, 6, 13)}), {{6, false}}},
      // A cone 6 cm in radius, 12 tall: a triangle, a circle; nothing hidden.
      {2, 6, 12, joined({{seg(-6, 0, 6, 0)}, both(6, 0, 0, 12)}), {{6, false}}},
      // Two cones 5 tall on a base 8 in radius: a rhombus, the bases' rim across it.
      {3, 8, 10, joined({both(0, 0, 8, 5), both(8, 5, 0, 10), {seg(-8, 5, 8, 5)}}), {{8, false}}},
      // A frustum, top 6 and bottom 10 in radius, 8 tall: both rims seen from above.
      {4,
       10,
       8,
       joined({{seg(-10, 0, 10, 0), seg(-6, 8, 6, 8)}, both(10, 0, 6, 8)}),
       {{10, false}, {6, false}}},
      // A sphere 7 in radius: a circle in both.
      {5, 7, 14, {arc(0, 7, 7, 0, 360)}, {{7, false}}},
      // Two cones 12 in radius with a hole 4 in radius through them, 10 tall: the hole's walls
      // hidden, its rims across top and bottom, the widest rim across the middle.
      {6,
       12,
       10,
       joined({{seg(-4, 0, 4, 0), seg(-4, 10, 4, 10), seg(-12, 5, 12, 5)},
               both(4, 0, 12, 5),
               both(12, 5, 4, 10),
               both(4, 0, 4, 10, true)}),
       {{12, false}, {4, false}}},
      // A cone 10 in radius and 10 tall with a hole 4 in radius: the hole's walls hidden, its
      // rim across the top.
      {7,
       10,
       10,
       joined(
           {{seg(-10, 0, 10, 0), seg(-4, 10, 4, 10)}, both(10, 0, 4, 10), both(4, 0, 4, 10, true)}),
       {{10, false}, {4, false}}},
      // A pipe 12 in radius, 6.5 tall, its hole 5.5 in radius: the hole's walls hidden.
      {8,
       12,
       6.5,
       joined({{seg(-12, 0, 12, 0), seg(-12, 6.5, 12, 6.5)},
               both(12, 0, 12, 6.5),
               both(5.5, 0, 5.5, 6.5, true)}),
       {{12, false}, {5.5, false}}},
      // A torus, its circle 4 in radius 9 from the axis: the circles' outer halves and the
      // level lines along top and bottom seen, the inner halves hidden; 13 and 5 from above.
      {9,
       13,
       8,
       {arc(9, 4, 4, -90, 90), arc(-9, 4, 4, 90, 270), arc(9, 4, 4, 90, 270, true),
        arc(-9, 4, 4, -90, 90, true), seg(-9, 0, 9, 0), seg(-9, 8, 9, 8)},
       {{13, false}, {5, false}}},
      // A half-disc 3.5 in radius, its diameter 4.5 from the axis: the diameters' walls
      // hidden, the rims across top and bottom.
      {10,
       8,
       7,
       joined({{arc(4.5, 3.5, 3.5, -90, 90), arc(-4.5, 3.5, 3.5, 90, 270), seg(-4.5, 0, 4.5, 0),
                seg(-4.5, 7, 4.5, 7)},
               both(4.5, 0, 4.5, 7, true)}),
       {{8, false}, {4.5, false}}},
  };
  return kViews;
}

// Where the views lie in the picture: the axis's column and the rows of the front view's
// base and the top view's centre.
struct Frame {
  double axisX, base, centre;
  XY front(XY cm) const { return {axisX + cm.x * kPxPerCm, base - cm.y * kPxPerCm}; }
};

bool edgeNear(const Picture& p, XY q, int within) {
  const int x0 = static_cast<int>(std::lround(q.x)), y0 = static_cast<int>(std::lround(q.y));
  for (int y = y0 - within; y <= y0 + within; ++y)
    for (int x = x0 - within; x <= x0 + within; ++x)
      if (x >= 0 && y >= 0 && x < p.w && y < p.h && p.at(x, y) == kEdgeColour) return true;
  return false;
}

// Points along a line every pixel, its ends left out where other lines meet it.
std::vector<XY> along(const std::vector<XY>& line) {
  std::vector<XY> points;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const XY a = line[i], b = line[i + 1];
    const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y)));
    for (int k = 0; k < n; ++k)
      points.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
  }
  if (points.size() > 6) points = {points.begin() + 3, points.end() - 3};
  return points;
}

// A line as drawn: every point has an edge pixel within one pixel when it is solid; a dashed
// one has gaps too, and each gap is short.
void expectDrawn(const Picture& p, const std::vector<XY>& line, bool hidden,
                 const std::string& what) {
  int drawn = 0, gap = 0, longestGap = 0;
  const std::vector<XY> points = along(line);
  for (const XY& q : points) {
    const bool near = edgeNear(p, q, 1);
    drawn += near;
    gap = near ? 0 : gap + 1;
    longestGap = std::max(longestGap, gap);
  }
  if (hidden) {
    EXPECT_GT(drawn, 0) << what << " is not drawn";
    EXPECT_LT(drawn, static_cast<int>(points.size())) << what << " is not dashed";
    EXPECT_LE(longestGap, 4) << what << " has a gap longer than a dash's";
  } else {
    EXPECT_EQ(drawn, static_cast<int>(points.size())) << what << " is broken";
  }
}

std::vector<XY> frontPoints(const Edge& e, const Frame& f) {
  const int n = std::max(2, static_cast<int>(e.length() * kPxPerCm));
  std::vector<XY> points;
  for (int k = 0; k <= n; ++k) points.push_back(f.front(e.at(static_cast<double>(k) / n)));
  return points;
}

std::vector<XY> circlePoints(double radiusCm, const Frame& f) {
  const double r = radiusCm * kPxPerCm;
  const int n = std::max(16, static_cast<int>(2 * kPi * r));
  std::vector<XY> points;
  for (int k = 0; k <= n; ++k)
    points.push_back(
        {f.axisX + r * std::cos(2 * kPi * k / n), f.centre - r * std::sin(2 * kPi * k / n)});
  return points;
}

double distanceTo(XY q, const std::vector<XY>& line) {
  double best = 1e9;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const XY a = line[i], b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, n = dx * dx + dy * dy;
    const double t = n > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / n, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
  }
  return best;
}

TEST(Projections, EachViewHasTheEdgesStatedAndNoOthers) {
  ASSERT_EQ(statedViews().size(), solids().size());
  for (const Views& want : statedViews()) {
    SCOPED_TRACE("figure " + std::to_string(want.figure));
    const Solid& s = *solidOf(want.figure);
    const Projections v = projectionsOf(s.profile);
    EXPECT_DOUBLE_EQ(v.outer, want.outer);
    EXPECT_DOUBLE_EQ(v.height, want.height);
    const ProjectionLayout l = projectionLayout(v);
    const Picture p = projectionPicture(s, Language::Japanese);
    ASSERT_EQ(p.w, l.w);
    ASSERT_EQ(p.h, l.h);
    const Frame f{static_cast<double>(l.axisX), static_cast<double>(l.frontBase),
                  static_cast<double>(l.topCentre)};
    // The front view stands above the top view, the same column on the axis of both.
    EXPECT_DOUBLE_EQ(l.frontBase - l.frontTop, want.height * kPxPerCm);
    EXPECT_GT(l.topCentre - want.outer * kPxPerCm, l.frontBase);

    std::vector<std::vector<XY>> lines;
    for (std::size_t i = 0; i < want.front.size(); ++i) {
      lines.push_back(frontPoints(want.front[i], f));
      expectDrawn(p, lines.back(), want.front[i].hidden, "front edge " + std::to_string(i));
    }
    std::vector<std::vector<XY>> circles;
    for (const Circle& c : want.top) {
      circles.push_back(circlePoints(c.radius, f));
      expectDrawn(p, circles.back(), c.hidden, "circle " + std::to_string(c.radius));
    }
    // Nothing else in the edges' colour: every such pixel lies on a stated edge of its view.
    const int split =
        l.frontBase + (l.topCentre - static_cast<int>(want.outer * kPxPerCm) - l.frontBase) / 2;
    int stray = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        if (p.at(x, y) != kEdgeColour) continue;
        double d = 1e9;
        for (const auto& line : y < split ? lines : circles)
          d = std::min(d, distanceTo({static_cast<double>(x), static_cast<double>(y)}, line));
        if (d > 1.5 && ++stray <= 3) ADD_FAILURE() << "an edge pixel at " << x << "," << y;
      }
    EXPECT_EQ(stray, 0);
  }
}

// The front view's outline, row by row, reaches as far out as the cut through the axis does,
// and the top view's outermost circle as far as the front view: within a pixel.
TEST(Projections, TheFrontViewsOutlineIsTheCutThroughTheAxis) {
  for (const Solid& s : solids()) {
    SCOPED_TRACE("figure " + std::to_string(s.figure));
    const Projections v = projectionsOf(s.profile);
    const ProjectionLayout l = projectionLayout(v);
    const Picture p = projectionPicture(s, Language::Japanese);
    std::vector<double> left(static_cast<std::size_t>(p.h), 1e9), right(left.size(), -1e9);
    for (const Profile& outline : throughAxis(s.profile))
      for (const Piece& piece : outline)
        for (int k = 0; k <= 2000; ++k) {
          const double t = k / 2000.0;
          const RY q = piece.isArc() ? piece.at(piece.from + t * (piece.to - piece.from))
                                     : RY{piece.a.r + t * (piece.b.r - piece.a.r),
                                          piece.a.y + t * (piece.b.y - piece.a.y)};
          const auto row = static_cast<std::size_t>(std::lround(l.frontBase - q.y * kPxPerCm));
          const double x = l.axisX + q.r * kPxPerCm;
          left[row] = std::min(left[row], x);
          right[row] = std::max(right[row], x);
        }
    for (int row = l.frontTop; row <= l.frontBase; ++row) {
      int first = -1, last = -1;
      for (int x = 0; x < p.w; ++x)
        if (p.at(x, row) == kEdgeColour) {
          if (first < 0) first = x;
          last = x;
        }
      ASSERT_GE(first, 0) << "row " << row;
      EXPECT_NEAR(first, left[static_cast<std::size_t>(row)], 1) << "row " << row;
      EXPECT_NEAR(last, right[static_cast<std::size_t>(row)], 1) << "row " << row;
    }
    int widest = 0;
    for (int x = 0; x < p.w; ++x)
      if (p.at(x, l.topCentre) == kEdgeColour) widest = std::max(widest, x);
    EXPECT_NEAR(widest - l.axisX, v.outer * kPxPerCm, 1);
  }
}

// The labels a pupil reads: the top view's radii and the front view's height, and the views'
// names, in the reader's language, each glyph at least 12 pixels tall.
TEST(Projections, RadiiAndHeightAreLabelled) {
  auto holds = [](const Picture& p, const std::string& utf8) {
    const Sjis s = sj(utf8);
    std::vector<std::pair<int, int>> set;
    int x = 0, top = 16, bottom = -1;
    for (std::size_t pos = 0; pos < s.size();) {
      const std::size_t n = charBytes(s, pos);
      const auto lead = static_cast<std::uint8_t>(s[pos]);
      GlyphRef g =
          n == 1 ? glyphSingle(lead) : glyphDouble(lead, static_cast<std::uint8_t>(s[pos + 1]));
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
          if (g.at(gx, gy)) {
            set.push_back({x + gx, gy});
            top = std::min(top, gy);
            bottom = std::max(bottom, gy);
          }
      x += g.width;
      pos += n;
    }
    // A kanji's strokes reach at least 12 pixels; Latin letters stand on the same 16-pixel line.
    const bool kanji = std::any_of(utf8.begin(), utf8.end(), [](char ch) { return ch & 0x80; });
    if (kanji) {
      EXPECT_GE(bottom - top + 1, 12) << utf8;
    }
    for (int y0 = 0; y0 + 16 <= p.h; ++y0)
      for (int x0 = 0; x0 + x <= p.w; ++x0)
        if (std::all_of(set.begin(), set.end(), [&](auto q) {
              const ColorIndex c = p.at(x0 + q.first, y0 + q.second);
              return c == kViewMeasureColour || c == kViewNameColour;
            }))
          return true;
    return false;
  };
  const struct {
    int figure;
    Language language;
    std::vector<std::string> labels;
  } cases[] = {
      {1, Language::Japanese, {"半径 6 cm", "高さ 13 cm", "立面図", "平面図"}},
      {8, Language::Japanese, {"半径 12 cm", "半径 5.5 cm", "高さ 6.5 cm"}},
      {9, Language::Japanese, {"半径 13 cm", "半径 5 cm", "高さ 8 cm"}},
      {9, Language::English, {"radius 13 cm", "radius 5 cm", "height 8 cm"}},
  };
  for (const auto& c : cases) {
    const Picture p = projectionPicture(*solidOf(c.figure), c.language);
    for (const std::string& label : c.labels)
      EXPECT_TRUE(holds(p, label)) << "figure " << c.figure << ": " << label;
  }
}

// Outlines of one's own. A frustum wider at its top hides its bottom rim from above; a tube
// whose hole bulges outward at half height has that rim inside its wall, hidden from the
// front, and its hole's upper and lower walls hidden too.
TEST(Projections, RimsBehindMaterialAreHidden) {
  const Projections cup = projectionsOf({Piece::line({0, 0}, {4, 0}), Piece::line({4, 0}, {8, 6}),
                                         Piece::line({8, 6}, {0, 6}), Piece::line({0, 6}, {0, 0})});
  ASSERT_EQ(cup.top.size(), 2u);
  EXPECT_DOUBLE_EQ(cup.top[0].radius, 8);
  EXPECT_FALSE(cup.top[0].hidden);
  EXPECT_DOUBLE_EQ(cup.top[1].radius, 4);
  EXPECT_TRUE(cup.top[1].hidden);
  for (const ViewLine& l : cup.front) EXPECT_FALSE(l.hidden);

  const Profile bulge = {Piece::line({2, 0}, {6, 0}), Piece::line({6, 0}, {6, 8}),
                         Piece::line({6, 8}, {2, 8}), Piece::line({2, 8}, {2, 6}),
                         Piece::line({2, 6}, {4, 4}), Piece::line({4, 4}, {2, 2}),
                         Piece::line({2, 2}, {2, 0})};
  const Projections tube = projectionsOf(bulge);
  bool rimHidden = false, outerSeen = false;
  for (const ViewLine& l : tube.front) {
    const XY a = l.points.front(), b = l.points.back();
    if (a.y == 4 && b.y == 4 && std::fabs(a.x) == 4) rimHidden = l.hidden;
    if (std::fabs(a.x) == 6 && std::fabs(b.x) == 6 && a.y != b.y) outerSeen = !l.hidden;
    // Every point of the hole's wall lies behind the outer wall.
    if (std::fabs(a.x) < 6 && std::fabs(b.x) < 6 && a.y != b.y) {
      EXPECT_TRUE(l.hidden);
    }
  }
  EXPECT_TRUE(rimHidden);
  EXPECT_TRUE(outerSeen);
  // From above the hole's narrow rims are seen down the hole; the bulge's lies under the wall.
  ASSERT_EQ(tube.top.size(), 3u);
  const double radii[] = {6, 4, 2};
  const bool hidden[] = {false, true, false};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(tube.top[i].radius, radii[i]);
    EXPECT_EQ(tube.top[i].hidden, hidden[i]) << radii[i];
  }
}

}  // namespace
}  // namespace kt
