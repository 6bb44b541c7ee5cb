/*
 * Reads a person's own figure from JSON and accepts it only if its outline can be turned and
 * drawn. solidFromOutline parses the text, makes each entry a line or an arc, has checkOutline
 * judge the whole, and only then moves the figure to stand on zero and writes the solid.
 * checkOutline first follows the pieces round and records where neighbours join, then checks the
 * size, and last compares the pieces pair by pair, where a meeting anywhere but at a recorded
 * joint is a crossing. The first failure ends the work with one message, in which pieces are
 * counted from 1.
 */
#include "lesson/outline.h"

#include <cmath>
#include <optional>
#include <vector>

#include "sys/messages.h"

namespace kt {

namespace {

// Hand-written coordinates meet to a few decimals; a thousandth of a millimetre is a meeting.
constexpr double kClose = 1e-4;
constexpr double kPi = 3.14159265358979323846;

bool near(RY a, RY b) {
  return std::hypot(a.r - b.r, a.y - b.y) <= kClose;
}

std::string num(std::size_t n) {
  return std::to_string(n);
}

// Takes null so that a member's lookup can be passed straight in; `out` is written only when both
// numbers are there.
bool point(const JsonValue* v, RY& out) {
  if (!v || v->kind != JsonValue::Kind::Array || v->items.size() != 2) return false;
  if (!v->items[0].isNumber() || !v->items[1].isNumber()) return false;
  out = {v->items[0].number, v->items[1].number};
  return true;
}

std::optional<Piece> pieceOf(const JsonValue& v) {
  // Exactly one member is allowed, so an entry holding both a line and an arc is refused, not half
  // read.
  if (v.kind != JsonValue::Kind::Object || v.members.size() != 1) return std::nullopt;
  if (const JsonValue* line = v.member("line")) {
    RY a, b;
    if (line->kind != JsonValue::Kind::Array || line->items.size() != 2) return std::nullopt;
    // A line whose ends meet is refused because the crossing tests divide by its length.
    if (!point(&line->items[0], a) || !point(&line->items[1], b) || near(a, b)) return std::nullopt;
    return Piece::line(a, b);
  }
  const JsonValue* arc = v.member("arc");
  if (!arc) return std::nullopt;
  RY centre;
  const JsonValue *radius = arc->member("radius"), *from = arc->member("from"),
                  *to = arc->member("to");
  if (!point(arc->member("centre"), centre) || !radius || !from || !to) return std::nullopt;
  if (!radius->isNumber() || !from->isNumber() || !to->isNumber()) return std::nullopt;
  // The radius is at least 0.5 / 4 = 0.125 cm. The sweep must be above 0 and at most 360 degrees,
  // so an arc runs anticlockwise from `from` to `to`, and exactly 360 is a whole circle.
  if (radius->number < kOutlineLeast / 4 || to->number <= from->number ||
      to->number - from->number > 360 || std::fabs(from->number) > 720)
    return std::nullopt;
  return Piece::arc(centre, radius->number, from->number, to->number);
}

// Where the two pieces meet: their common points, or nullopt where they share a stretch.
using Meets = std::optional<std::vector<RY>>;

// Zero for parallel vectors. Divided by the length of one vector, its size is the distance of the
// other's tip from the line along the first, which the tests below use.
double cross(RY a, RY b) {
  return a.r * b.y - a.y * b.r;
}
RY minus(RY a, RY b) {
  return {a.r - b.r, a.y - b.y};
}

// In degrees from -180 to 180, whatever turn the arc's own `from` and `to` are given in.
double angleOf(const Piece& arc, RY q) {
  return std::atan2(q.y - arc.centre.y, q.r - arc.centre.r) * 180 / kPi;
}

Meets lineLine(const Piece& p, const Piece& q) {
  const RY d = minus(p.b, p.a), e = minus(q.b, q.a), f = minus(q.a, p.a);
  const double den = cross(d, e), len = std::hypot(d.r, d.y);
  // Scaled by both lengths, so the test depends on the angle between the lines and not on their
  // size.
  if (std::fabs(den) <= 1e-12 * len * std::hypot(e.r, e.y)) {
    if (std::fabs(cross(d, f)) / len > kClose) return std::vector<RY>{};  // parallel apart
    // On one line: how far along p each end of q lies.
    auto along = [&](RY x) { return (minus(x, p.a).r * d.r + minus(x, p.a).y * d.y) / len; };
    // The overlap is cut to p's own length. For p from 0 to 5: q from 3 to 8 gives s = 3, t = 5, a
    // shared stretch; q from 5 to 8 gives 5 and 5, one point; q from 6 to 8 gives 6 and 5, no
    // meeting.
    const double s = std::max(0.0, std::min(along(q.a), along(q.b)));
    const double t = std::min(len, std::max(along(q.a), along(q.b)));
    if (t - s > kClose) return std::nullopt;
    if (t - s < -kClose) return std::vector<RY>{};
    return std::vector<RY>{{p.a.r + d.r * s / len, p.a.y + d.y * s / len}};
  }
  // Solves p.a + t·d = q.a + u·e; each line runs from 0 to 1 in its own parameter.
  const double t = cross(f, e) / den, u = cross(f, d) / den;
  // kClose is a length, so it is divided by each line's length to become a slack in t and u.
  const double slackT = kClose / len, slackU = kClose / std::hypot(e.r, e.y);
  if (t < -slackT || t > 1 + slackT || u < -slackU || u > 1 + slackU) return std::vector<RY>{};
  return std::vector<RY>{{p.a.r + d.r * t, p.a.y + d.y * t}};
}

Meets lineArc(const Piece& line, const Piece& arc) {
  const RY d = minus(line.b, line.a), f = minus(line.a, arc.centre);
  // The coefficients of a·t² + b·t + c = 0, which holds where the point at t along the line lies
  // on the circle.
  const double a = d.r * d.r + d.y * d.y, b = 2 * (f.r * d.r + f.y * d.y),
               c = f.r * f.r + f.y * f.y - arc.radius * arc.radius;
  double disc = b * b - 4 * a * c;
  const double len = std::sqrt(a);
  // A line passing within the slack of the circle touches it.
  const double distance = std::fabs(cross(d, f)) / len;
  if (disc < 0 && distance - arc.radius > kClose) return std::vector<RY>{};
  // A line just outside the circle but within the slack is treated as a tangent. Both signs then
  // give the same point twice, which does no harm, as the caller judges each point by itself.
  disc = std::max(disc, 0.0);
  std::vector<RY> out;
  for (double sign : {-1.0, 1.0}) {
    const double t = (-b + sign * std::sqrt(disc)) / (2 * a);
    if (t < -kClose / len || t > 1 + kClose / len) continue;
    const RY x{line.a.r + d.r * t, line.a.y + d.y * t};
    // The ends are also tested by distance, since rounding can put the angle of a true joint just
    // outside the arc.
    if (arc.covers(angleOf(arc, x)) || near(x, arc.start()) || near(x, arc.end())) out.push_back(x);
  }
  return out;
}

Meets arcArc(const Piece& p, const Piece& q) {
  const RY d = minus(q.centre, p.centre);
  const double dist = std::hypot(d.r, d.y);
  // Two halves of one circle, 0 to 180 and 180 to 360, come through here: no inner sample of one
  // lies on the other, so the result is their two common ends, both of them joints.
  if (dist <= kClose && std::fabs(p.radius - q.radius) <= kClose) {
    // One circle: they share a stretch unless their angles meet at most at an end.
    for (double step = 0; step <= 1; step += 1.0 / 64) {
      const double a = p.from + (p.to - p.from) * step;
      if (q.covers(a) && step > 0 && step < 1) {
        const RY x = p.at(a);
        if (!near(x, q.start()) && !near(x, q.end())) return std::nullopt;
      }
    }
    std::vector<RY> out;
    for (RY x : {p.start(), p.end()})
      if (near(x, q.start()) || near(x, q.end())) out.push_back(x);
    return out;
  }
  // No common point: the circles share a centre but not a radius, lie too far apart, or one lies
  // inside the other.
  if (dist <= kClose || dist > p.radius + q.radius + kClose ||
      dist < std::fabs(p.radius - q.radius) - kClose)
    return std::vector<RY>{};
  // `a` is how far along the line of centres the common chord lies, and `h` is half that chord.
  // Two radii of 5 with centres 6 apart give a = 36 / 12 = 3 and h = 4.
  const double a = (p.radius * p.radius - q.radius * q.radius + dist * dist) / (2 * dist);
  const double h = std::sqrt(std::max(0.0, p.radius * p.radius - a * a));
  const RY m{p.centre.r + d.r * a / dist, p.centre.y + d.y * a / dist};
  std::vector<RY> out;
  for (double sign : {-1.0, 1.0}) {
    const RY x{m.r - sign * h * d.y / dist, m.y + sign * h * d.r / dist};
    auto on = [&](const Piece& arc) {
      return arc.covers(angleOf(arc, x)) || near(x, arc.start()) || near(x, arc.end());
    };
    if (on(p) && on(q)) out.push_back(x);
    // The circles only touch, so the other sign would give the same point again.
    if (h <= kClose) break;
  }
  return out;
}

Meets meets(const Piece& p, const Piece& q) {
  if (!p.isArc() && !q.isArc()) return lineLine(p, q);
  if (!p.isArc()) return lineArc(p, q);
  if (!q.isArc()) return lineArc(q, p);
  return arcArc(p, q);
}

std::string cm(double v) {
  return lengthText(v);
}

}  // namespace

bool checkOutline(const Profile& p, std::string& error) {
  const std::size_t n = p.size();
  if (n == 0) return error = say(Msg::OutlineNotDescription), false;
  // Checked before the pairs are compared, as their number grows with the square of n: 200 pieces
  // make 19,900 pairs.
  if (n > kOutlineMostPieces)
    return error = say(Msg::OutlineTooManyPieces, {num(kOutlineMostPieces)}), false;
  // Follow the outline round, each piece taken by whichever end meets the last.
  std::vector<RY> joints(n);  // joints[i]: where piece i meets piece i + 1
  // A single piece closes only on itself, so it must be a full circle; among several pieces a full
  // circle has no free ends to join and is refused.
  if (n == 1) {
    if (!p[0].whole()) return error = say(Msg::OutlineOpen, {"1"}), false;
    joints[0] = p[0].start();
  } else {
    for (const Piece& piece : p)
      if (piece.whole()) return error = say(Msg::OutlineOpen, {num(n)}), false;
    RY at = p[0].end(), first = p[0].start();
    // The first piece may be passed either way; choose the way the second continues it.
    if (!near(at, p[1].start()) && !near(at, p[1].end())) std::swap(at, first);
    joints[0] = at;
    for (std::size_t i = 1; i < n; ++i) {
      if (near(at, p[i].start()))
        at = p[i].end();
      else if (near(at, p[i].end()))
        at = p[i].start();
      else
        return error = say(Msg::OutlineOpen, {num(i + 1)}), false;
      // After the last piece this is the closing joint, between piece n - 1 and piece 0.
      joints[i] = at;
    }
    if (!near(at, first)) return error = say(Msg::OutlineOpen, {"1"}), false;
  }

  const Bounds b = boundsOf(p);
  // Touching the axis is allowed; only reaching past it is refused.
  if (b.inner < -kClose) return error = say(Msg::OutlineCrossesAxis), false;
  // A figure reaching the full 15 cm from the axis uses 7.5 of the 18, which leaves 10.5 cm for
  // its height.
  if (b.outer > kOutlineLargest + kClose ||
      b.top - b.bottom + b.outer / 2 > kOutlineTallest + kClose)
    return error = say(Msg::OutlineTooLarge, {cm(kOutlineLargest), cm(kOutlineTallest)}), false;
  if (b.outer - b.inner < kOutlineLeast - kClose || b.top - b.bottom < kOutlineLeast - kClose)
    return error = say(Msg::OutlineTooSmall, {cm(kOutlineLeast)}), false;

  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const Meets m = meets(p[i], p[j]);
      bool crosses = !m;
      if (m)
        for (RY x : *m) {
          // Neighbours may meet at their own joint, and the first and last piece at the closing
          // one. With two pieces both joints belong to the same pair. Touching at any other point
          // counts as crossing, as does a shared stretch.
          const bool joint =
              (j == i + 1 && near(x, joints[i])) || (i == 0 && j == n - 1 && near(x, joints[j]));
          crosses = crosses || !joint;
        }
      if (crosses) return error = say(Msg::OutlineCrossesItself, {num(i + 1), num(j + 1)}), false;
    }
  return true;
}

// `out` is written only once every check has passed, so a failure leaves the caller's solid as it
// was.
bool solidFromOutline(const std::string& text, Solid& out, std::string& error) {
  JsonValue doc;
  std::size_t failedAt = 0;
  if (!parseJson(text, doc, failedAt))
    return error = say(Msg::OutlineNotJson, {num(failedAt + 1)}), false;
  const JsonValue *unit = doc.member("unit"), *profile = doc.member("profile");
  if (!unit || unit->kind != JsonValue::Kind::String || !profile ||
      profile->kind != JsonValue::Kind::Array)
    return error = say(Msg::OutlineNotDescription), false;
  if (unit->text != kSolidUnit) return error = say(Msg::OutlineUnit, {unit->text}), false;
  if (profile->items.size() > kOutlineMostPieces)
    return error = say(Msg::OutlineTooManyPieces, {num(kOutlineMostPieces)}), false;
  Profile p;
  for (std::size_t i = 0; i < profile->items.size(); ++i) {
    std::optional<Piece> piece = pieceOf(profile->items[i]);
    if (!piece) return error = say(Msg::OutlinePiece, {num(i + 1)}), false;
    p.push_back(*piece);
  }
  if (!checkOutline(p, error)) return false;

  // Stand it on its lowest point, as the ten figures stand.
  const Bounds b = boundsOf(p);
  // The bounds were taken before this loop and must not be taken again within it. Moving a piece
  // changes neither its radius nor its angles.
  for (Piece& piece : p) {
    piece.a.y -= b.bottom;
    piece.b.y -= b.bottom;
    piece.centre.y -= b.bottom;
  }
  // Figure 0 is none of the ten. `p` is moved from here, so the measures below use `b`; they are a
  // height difference and distances from the axis, which the move to zero did not change.
  out = Solid{0, "自分の図形", "a figure of one's own", std::move(p), {}};
  out.measures.push_back({"height", "高さ", "height", b.top - b.bottom});
  out.measures.push_back({"outer_radius", "軸からいちばん遠い点までの長さ",
                          "greatest distance from the axis", b.outer});
  // An outline that touches the axis leaves no hole, so no such measure is given.
  if (b.inner > kClose)
    out.measures.push_back(
        {"hole_radius", "穴の半径（軸からいちばん近い点まで）", "radius of the hole", b.inner});
  return true;
}

}  // namespace kt
