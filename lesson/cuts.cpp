#include "lesson/cuts.h"

#include <algorithm>
#include <cmath>

namespace kt {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Lengths closer than this are one length; angles closer than kAngleSlack degrees are one.
constexpr double kSlack = 1e-9;
constexpr double kAngleSlack = 1e-7;

bool isZero(double v) {
  return std::fabs(v) < kSlack;
}

// How far round the arc an angle of its circle lies, from its start: [0, 360).
double alongArc(const Piece& arc, double degrees) {
  double t = std::fmod(degrees - arc.from, 360.0);
  if (t < 0) t += 360;
  return t > 360 - kAngleSlack ? 0 : t;
}

// Whether the arc holds the points just past an angle (after = true: counter-clockwise of it).
bool holdsBeside(const Piece& arc, double degrees, bool after) {
  if (arc.whole()) return true;
  double t = alongArc(arc, degrees), span = arc.to - arc.from;
  if (after) return t < span - kAngleSlack;
  return t > kAngleSlack && t <= span + kAngleSlack;
}

// Where the outline crosses the level just above (above = true) or just below the height: the
// limits of those crossings as the level comes to the height. Between them in pairs lies the
// figure's inside there.
std::vector<double> crossingsBeside(const Profile& p, double h, bool above) {
  std::vector<double> rs;
  for (const Piece& piece : p) {
    if (!piece.isArc()) {
      const RY a = piece.a, b = piece.b;
      if (a.y == b.y) continue;
      double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      if (above ? (lo <= h && h < hi) : (lo < h && h <= hi))
        rs.push_back(h == a.y ? a.r : h == b.y ? b.r : a.r + (h - a.y) * (b.r - a.r) / (b.y - a.y));
      continue;
    }
    double d = h - piece.centre.y, radius = piece.radius;
    if (above ? d >= radius : d <= -radius) continue;
    if (std::fabs(d) > radius) continue;
    double half = std::sqrt(std::max(0.0, radius * radius - d * d));
    double rising = std::asin(std::clamp(d / radius, -1.0, 1.0)) * 180 / kPi;
    // On the side away from the axis the angle grows as the level rises; on the near side it
    // falls.
    if (holdsBeside(piece, rising, above)) rs.push_back(piece.centre.r + half);
    if (holdsBeside(piece, 180 - rising, !above)) rs.push_back(piece.centre.r - half);
  }
  // Few as a rule: sorted by hand, as the stretches are.
  for (std::size_t i = 1; i < rs.size(); ++i)
    for (std::size_t j = i; j > 0 && rs[j] < rs[j - 1]; --j) std::swap(rs[j], rs[j - 1]);
  return rs;
}

CutPart partOf(const Stretch& s) {
  if (isZero(s.outer)) return {CutShape::Point, 0, 0};
  if (isZero(s.inner)) return {CutShape::Disc, 0, s.outer};
  if (std::fabs(s.outer - s.inner) < kSlack) return {CutShape::Circle, s.inner, s.inner};
  return {CutShape::Ring, s.inner, s.outer};
}

}  // namespace

std::vector<Stretch> stretchesAt(const Profile& p, double height) {
  // Every point of the closed figure at the height is a limit of its inside just above or
  // just below: an apex and a tangent are where a stretch there shrinks to nothing.
  std::vector<Stretch> all;
  for (bool above : {true, false}) {
    std::vector<double> rs = crossingsBeside(p, height, above);
    for (std::size_t i = 0; i + 1 < rs.size(); i += 2) all.push_back({rs[i], rs[i + 1]});
  }
  // Few as a rule: sorted in place by hand, which keeps the browser's program small.
  for (std::size_t i = 1; i < all.size(); ++i)
    for (std::size_t j = i; j > 0 && all[j].inner < all[j - 1].inner; --j)
      std::swap(all[j], all[j - 1]);
  std::vector<Stretch> merged;
  for (const Stretch& s : all) {
    if (!merged.empty() && s.inner <= merged.back().outer + kSlack)
      merged.back().outer = std::max(merged.back().outer, s.outer);
    else
      merged.push_back(s);
  }
  for (Stretch& s : merged) {
    if (isZero(s.inner)) s.inner = 0;
    if (isZero(s.outer)) s.outer = 0;
  }
  return merged;
}

CutShape Cut::shape() const {
  if (parts.empty()) return CutShape::None;
  return parts.size() == 1 ? parts[0].shape : CutShape::Several;
}

std::vector<double> Cut::radii() const {
  std::vector<double> out;
  for (const CutPart& part : parts) {
    // A circle's inner radius is its radius; a disc's is none.
    if (part.shape == CutShape::Circle || part.shape == CutShape::Ring) out.push_back(part.inner);
    if (part.shape == CutShape::Disc || part.shape == CutShape::Ring) out.push_back(part.outer);
  }
  return out;
}

Cut cutAcross(const Profile& p, double height) {
  Cut cut;
  cut.height = height;
  for (const Stretch& s : stretchesAt(p, height)) cut.parts.push_back(partOf(s));
  return cut;
}

const char* shapeWord(CutShape s) {
  switch (s) {
    case CutShape::None:
      return "none";
    case CutShape::Point:
      return "point";
    case CutShape::Circle:
      return "circle";
    case CutShape::Disc:
      return "disc";
    case CutShape::Ring:
      return "ring";
    case CutShape::Several:
      return "several";
  }
  return "none";
}

std::vector<Profile> throughAxis(const Profile& p) {
  auto mirrorBack = [](const Profile& right) {
    Profile left;
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
      Piece m = mirrored(*it);
      if (!m.isArc()) std::swap(m.a, m.b);
      left.push_back(m);
    }
    return left;
  };
  auto axis = std::find_if(p.begin(), p.end(), onAxis);
  if (axis == p.end()) return {p, mirrorBack(p)};
  // From the piece after the side on the axis round to it: the right half's outline, which
  // the left half's continues back to where it began.
  Profile right;
  for (std::size_t k = 1; k <= p.size(); ++k) {
    const Piece& piece = p[(static_cast<std::size_t>(axis - p.begin()) + k) % p.size()];
    if (!onAxis(piece)) right.push_back(piece);
  }
  Profile whole = right;
  for (const Piece& piece : mirrorBack(right)) whole.push_back(piece);
  return {whole};
}

}  // namespace kt
