#include "lesson/projection_views.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/glyphs.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Room on either side of the views for their names, the height's line and the radii's labels,
// above and below them, and between them for the projection lines.
constexpr int kSideRoom = 150, kEndRoom = 36, kBetween = 48;
// How far the axis and the centre lines reach beyond the solid.
constexpr int kCentreOvershoot = 14;

// Dashes as lengths in pixels along the line, on and off in turn.
const std::vector<double> kSolid = {};
const std::vector<double> kHidden = {6, 4};
const std::vector<double> kCentre = {14, 3, 2, 3};
const std::vector<double> kLight = {2, 3};

class Canvas {
 public:
  explicit Canvas(const ProjectionLayout& l)
      : pic_{l.w, l.h, std::vector<ColorIndex>(pixelCount(l.w, l.h))} {}

  void plot(int x, int y, ColorIndex c) {
    if (x >= 0 && y >= 0 && x < pic_.w && y < pic_.h) pic_.px[pixelIndex(x, y, pic_.w)] = c;
  }

  // A line through the points, its dashes running on from one point to the next.
  void path(const std::vector<XY>& points, ColorIndex c, const std::vector<double>& dashes) {
    double period = 0;
    for (double d : dashes) period += d;
    double along = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const XY a = points[i], b = points[i + 1];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
      for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        if (on(dashes, period, along + t * length))
          plot(static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
               static_cast<int>(std::lround(a.y + t * (b.y - a.y))), c);
      }
      along += length;
    }
  }

  void line(XY a, XY b, ColorIndex c, const std::vector<double>& dashes = kSolid) {
    path({a, b}, c, dashes);
  }

  void circle(XY centre, double radius, ColorIndex c, const std::vector<double>& dashes) {
    const int n = std::max(64, static_cast<int>(std::ceil(2 * kPi * radius / 1.5)));
    std::vector<XY> points;
    for (int i = 0; i <= n; ++i) {
      const double a = 2 * kPi * i / n;
      points.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
    }
    path(points, c, dashes);
  }

  // The text's glyphs with their top left at (x, y).
  void text(int x, int y, const std::string& utf8, ColorIndex c) {
    const Sjis s = sj(utf8);
    for (std::size_t pos = 0; pos < s.size();) {
      const std::size_t n = charBytes(s, pos);
      const auto lead = static_cast<std::uint8_t>(s[pos]);
      const GlyphRef g =
          n == 1 ? glyphSingle(lead) : glyphDouble(lead, static_cast<std::uint8_t>(s[pos + 1]));
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
          if (g.at(gx, gy)) plot(x + gx, y + gy, c);
      x += g.width;
      pos += n;
    }
  }

  Picture picture() && { return std::move(pic_); }

 private:
  static bool on(const std::vector<double>& dashes, double period, double along) {
    if (dashes.empty()) return true;
    double at = std::fmod(along, period);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      if (at < dashes[i]) return i % 2 == 0;
      at -= dashes[i];
    }
    return true;
  }

  Picture pic_;
};

// What the picture says, in the reader's language.
struct Words {
  const char *front, *top, *radius, *height;
};

Words wordsFor(Language l) {
  if (l == Language::Japanese) return {"立面図", "平面図", "半径 ", "高さ "};
  return {"front view", "top view", "radius ", "height "};
}

int textWidth(const std::string& utf8) {
  return textColumns(sj(utf8)) * 8;
}

int px(double cm) {
  return static_cast<int>(std::lround(cm * kViewScale));
}

// The widest a front view's lines reach in the row of a level.
double widestAt(const Projections& v, double y) {
  double widest = 0;
  for (const ViewLine& l : v.front)
    for (const XY& q : l.points)
      if (std::fabs(q.y - y) <= 0.5 / kViewScale) widest = std::max(widest, std::fabs(q.x));
  return widest;
}

// An arrow's head at `tip`, pointing away from `from`.
void arrowHead(Canvas& c, XY tip, XY from) {
  const double dx = from.x - tip.x, dy = from.y - tip.y, n = std::hypot(dx, dy);
  const double ux = dx / n, uy = dy / n;
  for (double side : {-1.0, 1.0})
    c.line(tip, {tip.x + 6 * ux - 3 * side * uy, tip.y + 6 * uy + 3 * side * ux},
           kViewMeasureColour);
}

// The front view's height: a line beside it with an arrow at each end, and lines out to it
// from the solid's top and bottom.
void heightMeasure(Canvas& c, const Projections& v, const ProjectionLayout& l, const Words& w) {
  const int x = l.axisX + px(v.outer) + 24;
  const XY top{static_cast<double>(x), static_cast<double>(l.frontTop)};
  const XY base{static_cast<double>(x), static_cast<double>(l.frontBase)};
  for (auto [row, y] : {std::pair{l.frontTop, v.height}, std::pair{l.frontBase, 0.0}})
    c.line({l.axisX + px(widestAt(v, y)) + 4.0, static_cast<double>(row)},
           {x + 4.0, static_cast<double>(row)}, kViewMeasureColour);
  c.line(top, base, kViewMeasureColour);
  arrowHead(c, top, base);
  arrowHead(c, base, top);
  c.text(x + 8, (l.frontTop + l.frontBase) / 2 - 8, w.height + lengthText(v.height) + " cm",
         kViewMeasureColour);
}

// Each circle's radius drawn from the centre, the outermost down to the right, the next down
// to the left and so on, and labelled just outside the outermost circle, a light line leading
// there from an inner one.
void radiusMeasures(Canvas& c, const Projections& v, const ProjectionLayout& l, const Words& w) {
  const XY centre{static_cast<double>(l.axisX), static_cast<double>(l.topCentre)};
  for (std::size_t k = 0; k < v.top.size(); ++k) {
    const double slope = (30 + 20 * static_cast<double>(k / 2)) * kPi / 180;
    const double dx = (k % 2 == 0 ? 1 : -1) * std::cos(slope), dy = std::sin(slope);
    const double r = px(v.top[k].radius), out = px(v.outer) + 8;
    const XY end{centre.x + r * dx, centre.y + r * dy};
    c.line(centre, end, kViewMeasureColour);
    arrowHead(c, end, centre);
    const XY label{centre.x + out * dx, centre.y + out * dy};
    if (k > 0) c.line(end, label, kViewMeasureColour, kLight);
    const std::string text = w.radius + lengthText(v.top[k].radius) + " cm";
    const int x =
        dx > 0 ? static_cast<int>(label.x) + 3 : static_cast<int>(label.x) - 3 - textWidth(text);
    c.text(x, static_cast<int>(label.y) - 2, text, kViewMeasureColour);
  }
}

}  // namespace

ProjectionLayout projectionLayout(const Projections& v) {
  ProjectionLayout l;
  const int half = px(v.outer);
  l.axisX = kSideRoom + half;
  l.w = 2 * l.axisX + 1;
  l.frontTop = kEndRoom;
  l.frontBase = l.frontTop + px(v.height);
  l.topCentre = l.frontBase + kBetween + half;
  l.h = l.topCentre + half + kEndRoom;
  return l;
}

Picture projectionPicture(const Solid& s, Language language) {
  const Words words = wordsFor(language);
  const Projections v = projectionsOf(s.profile);
  const ProjectionLayout l = projectionLayout(v);
  Canvas c(l);
  const double ax = l.axisX;
  auto at = [&](XY q) { return XY{ax + q.x * kViewScale, l.frontBase - q.y * kViewScale}; };

  // The light lines first, so that every other line lies over them: from each circle's
  // ends in the top view up to the front view.
  for (const ViewCircle& circle : v.top)
    for (int side : {-1, 1}) {
      const double x = ax + side * px(circle.radius);
      c.line({x, l.frontBase + 4.0}, {x, static_cast<double>(l.topCentre)}, kProjectionColour,
             kLight);
    }

  // 立面図
  c.line({ax, static_cast<double>(l.frontTop - kCentreOvershoot)},
         {ax, static_cast<double>(l.frontBase + kCentreOvershoot)}, kCentreLineColour, kCentre);
  for (const ViewLine& line : v.front) {
    std::vector<XY> points;
    for (const XY& q : line.points) points.push_back(at(q));
    c.path(points, kEdgeColour, line.hidden ? kHidden : kSolid);
  }

  // 平面図
  const XY centre{ax, static_cast<double>(l.topCentre)};
  const double reach = px(v.outer) + kCentreOvershoot;
  c.line({ax - reach, centre.y}, {ax + reach, centre.y}, kCentreLineColour, kCentre);
  c.line({ax, centre.y - reach}, {ax, centre.y + reach}, kCentreLineColour, kCentre);
  for (const ViewCircle& circle : v.top)
    c.circle(centre, px(circle.radius), kEdgeColour, circle.hidden ? kHidden : kSolid);

  heightMeasure(c, v, l, words);
  radiusMeasures(c, v, l, words);
  c.text(12, (l.frontTop + l.frontBase) / 2 - 8, words.front, kViewNameColour);
  c.text(12, l.topCentre - 8, words.top, kViewNameColour);
  return std::move(c).picture();
}

SheetViews sheetViewsOf(const Solid& s) {
  const Projections v = projectionsOf(s.profile);
  SheetViews out;
  for (const ViewLine& l : v.front) {
    SheetViews::Line line{{}, l.hidden};
    for (const XY& q : l.points) line.points.push_back({q.x, q.y});
    out.front.push_back(line);
  }
  for (const ViewCircle& c : v.top)
    out.top.push_back({c.radius, c.hidden, lengthText(c.radius) + " cm"});
  out.outer = v.outer;
  out.height = v.height;
  out.heightLength = lengthText(v.height) + " cm";
  return out;
}

}  // namespace kt
