#include "lesson/projections.h"

#include <algorithm>
#include <cmath>

#include "lesson/cuts.h"

namespace kt {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Material counts as in the way when it lies more than kThrough beyond the point; it is
// looked for just above and just below the level, kBeside apart, so that a face seen edge on
// (the level of a cylinder's top) hides nothing.
constexpr double kThrough = 1e-6, kBeside = 1e-7;
constexpr double kSame = 1e-9;
// The front view's curves are followed in steps of at most this many centimetres.
constexpr double kStep = 0.02;

// Whether the inside of the figure, as stretches just below and just above a level, reaches
// beyond `from` there.
bool insideBeyond(const std::vector<Stretch>& below, const std::vector<Stretch>& above,
                  double from) {
  for (const Stretch& a : above)
    for (const Stretch& b : below) {
      const double lo = std::max(a.inner, b.inner), hi = std::min(a.outer, b.outer);
      if (hi > std::max(lo, from) + kThrough) return true;
    }
  return false;
}

// The outline with r and y exchanged: a column of the figure becomes a level of this one.
Profile transposed(const Profile& p) {
  Profile t;
  for (const Piece& piece : p)
    t.push_back(piece.isArc() ? Piece::arc({piece.centre.y, piece.centre.r}, piece.radius,
                                           90 - piece.to, 90 - piece.from)
                              : Piece::line({piece.a.y, piece.a.r}, {piece.b.y, piece.b.r}));
  return t;
}

// A piece's direction at an angle of its arc, or along its line.
RY tangentAt(const Piece& p, double degrees) {
  if (!p.isArc()) {
    const double dr = p.b.r - p.a.r, dy = p.b.y - p.a.y, n = std::hypot(dr, dy);
    return {dr / n, dy / n};
  }
  return {-std::sin(degrees * kPi / 180), std::cos(degrees * kPi / 180)};
}

bool same(RY a, RY b) {
  return std::fabs(a.r - b.r) < kSame && std::fabs(a.y - b.y) < kSame;
}

// Where the outline turns a corner, away from the axis: each one turns into a rim.
std::vector<RY> cornersOf(const Profile& p) {
  struct End {
    RY at, direction;
  };
  std::vector<End> ends;
  for (const Piece& piece : p) {
    if (piece.whole()) continue;
    ends.push_back({piece.start(), tangentAt(piece, piece.from)});
    ends.push_back({piece.end(), tangentAt(piece, piece.to)});
  }
  std::vector<RY> corners;
  for (std::size_t i = 0; i < ends.size(); ++i)
    for (std::size_t j = i + 1; j < ends.size(); ++j) {
      if (!same(ends[i].at, ends[j].at)) continue;
      const RY a = ends[i].direction, b = ends[j].direction;
      const bool turns = std::fabs(a.r * b.y - a.y * b.r) > kSame;
      const RY q = ends[i].at;
      if (turns && q.r > kSame &&
          std::none_of(corners.begin(), corners.end(), [&](RY c) { return same(c, q); }))
        corners.push_back(q);
    }
  return corners;
}

// The points of the arcs at the given angles of their circles, away from the axis.
std::vector<RY> arcPointsAt(const Profile& p, std::initializer_list<double> angles) {
  std::vector<RY> points;
  for (const Piece& piece : p)
    if (piece.isArc())
      for (double a : angles)
        if (piece.covers(a) && piece.at(a).r > kSame) points.push_back(piece.at(a));
  return points;
}

// A piece of the front view followed from t = 0 to 1 and cut where it passes behind material
// or comes out again, each change found to a small fraction of a step.
void followPiece(const Profile& p, const Piece& piece, std::vector<ViewLine>& out) {
  const double length = piece.isArc() ? piece.radius * (piece.to - piece.from) * kPi / 180
                                      : std::hypot(piece.b.r - piece.a.r, piece.b.y - piece.a.y);
  auto point = [&piece](double t) {
    if (!piece.isArc())
      return XY{piece.a.r + t * (piece.b.r - piece.a.r), piece.a.y + t * (piece.b.y - piece.a.y)};
    const RY q = piece.at(piece.from + t * (piece.to - piece.from));
    return XY{q.r, q.y};
  };
  auto hidden = [&](double t) {
    const XY q = point(t);
    return hiddenFromFront(p, std::fabs(q.x), q.y);
  };
  const int steps = std::max(8, static_cast<int>(std::ceil(length / kStep)));
  ViewLine line{{point(0)}, hidden(0.5 / steps)};
  for (int i = 1; i <= steps; ++i) {
    const double t0 = (i - 1.0) / steps, t1 = static_cast<double>(i) / steps;
    const bool h = hidden((t0 + t1) / 2);
    if (h != line.hidden) {
      // The change lies in this step: halved until it is found.
      double lo = t0, hi = t1;
      for (int k = 0; k < 40; ++k) {
        const double mid = (lo + hi) / 2;
        (hidden(mid) == line.hidden ? lo : hi) = mid;
      }
      line.points.push_back(point(lo));
      out.push_back(line);
      line = {{point(lo)}, h};
    }
    line.points.push_back(point(t1));
  }
  out.push_back(line);
}

}  // namespace

bool hiddenFromFront(const Profile& p, double r, double y) {
  return insideBeyond(stretchesAt(p, y - kBeside), stretchesAt(p, y + kBeside), r);
}

bool hiddenFromAbove(const Profile& p, double r, double y) {
  const Profile t = transposed(p);
  return insideBeyond(stretchesAt(t, r - kBeside), stretchesAt(t, r + kBeside), y);
}

Projections projectionsOf(const Profile& p) {
  Projections v;
  const Bounds b = boundsOf(p);
  v.outer = b.outer;
  v.height = b.top - b.bottom;

  std::vector<ViewLine> lines;
  for (const Profile& outline : throughAxis(p))
    for (const Piece& piece : outline) followPiece(p, piece, lines);
  // The rims and the level circles, each seen edge on as a line across the solid.
  std::vector<RY> level = cornersOf(p);
  for (RY q : arcPointsAt(p, {90, 270}))
    if (std::none_of(level.begin(), level.end(), [&](RY c) { return same(c, q); }))
      level.push_back(q);
  for (RY q : level) lines.push_back({{{-q.r, q.y}, {q.r, q.y}}, hiddenFromFront(p, q.r, q.y)});
  for (bool hidden : {true, false})
    for (const ViewLine& l : lines)
      if (l.hidden == hidden) v.front.push_back(l);

  // From above: the rims, where the surface stands upright, and the walls (upright segments),
  // each wall by its highest point. A circle is hidden only when every part of it is.
  std::vector<RY> seen = cornersOf(p);
  for (RY q : arcPointsAt(p, {0, 180})) seen.push_back(q);
  for (const Piece& piece : p)
    if (!piece.isArc() && piece.a.r == piece.b.r && piece.a.r > kSame)
      seen.push_back(piece.a.y > piece.b.y ? piece.a : piece.b);
  // Kept outermost first as they come.
  for (RY q : seen) {
    const bool hidden = hiddenFromAbove(p, q.r, q.y);
    auto it = v.top.begin();
    while (it != v.top.end() && it->radius > q.r + kSame) ++it;
    if (it != v.top.end() && std::fabs(it->radius - q.r) < kSame)
      it->hidden = it->hidden && hidden;
    else
      v.top.insert(it, {q.r, hidden});
  }
  return v;
}

}  // namespace kt
