/*
 * Works out a solid's volume and surface area as a list of signed parts, each with a formula to
 * read and an exact value. measuresOf() reads the lengths by key, turns them into rationals and
 * calls the function for the figure, which fills a Builder. Each formula text and its value are
 * computed by separate code from the same arguments, so a change to one needs the same change to
 * the other. Frustums and the hollow cones share frustumParts(), which gives the curved sides
 * only; its callers add the bases and holes.
 */
#include "lesson/volumes.h"

namespace kt {

namespace {

using R = Rational;

R q(long long n, long long d = 1) {
  return R::of(n, d);
}

// A number inside a formula: bracketed where it is more than one term or a bare fraction.
std::string in(const Exact& e) {
  // Keeps a following ² or × from seeming to apply to only part of a value: 1/2 becomes (1/2)
  // before the ² is added. A text with a space is always bracketed, while one with a slash but no
  // space is left alone if it already begins with a bracket.
  const std::string t = e.text();
  if (t.find(' ') != std::string::npos || (t.find('/') != std::string::npos && t[0] != '('))
    return "(" + t + ")";
  return t;
}

std::string sq(const Exact& e) {
  return in(e) + "²";
}

std::string cube(const Exact& e) {
  return in(e) + "³";
}

const Exact kPi = Exact::pi();

const Words kPythagoras{"三平方の定理（中学 3 年）", "Pythagoras' theorem (third year)"};
const Words kSimilar{"相似な三角形（中学 3 年）", "similar triangles (third year)"};
const Words kPappus{
    "パップス・ギュルダンの定理: 回転体の体積は図形の面積 × 図形の重心が回る"
    "距離、表面積は周の長さ × 周の重心が回る距離",
    "the Pappus–Guldinus theorem: a solid of revolution's volume is the "
    "figure's area × the distance its centroid travels, its surface the "
    "outline's length × the distance the outline's centroid travels"};

// Collects one solid's results in m. Where a figure needs derived lengths they are made first,
// because their values go into the parts.
struct Builder {
  SolidMeasures m;

  // Records the hypotenuse of r and h and returns it for the side formulas. For 6 and 12 the text
  // is √(6² + 12²) and the value √180.
  Exact slant(const std::string& key, Words name, R r, R h) {
    const Exact v = Exact::sqrtOf(r * r + h * h);
    m.lengths.push_back(
        {key, std::move(name), "√(" + sq(Exact(r)) + " + " + sq(Exact(h)) + ")", kPythagoras, v});
    return v;
  }
  // The caller has already worked out v; the formula is only its text, so the two must be kept in
  // step.
  R height(const std::string& key, Words name, std::string formula, R v) {
    m.lengths.push_back({key, std::move(name), std::move(formula), kSimilar, Exact(v)});
    return v;
  }
  static void part(Working& w, int sign, Words name, std::string formula, const Exact& value) {
    // The value is stored without its sign, so a part taken away still shows a positive number;
    // the sign acts only on the total below.
    w.parts.push_back({sign, std::move(name), std::move(formula), value});
    w.total = w.total + (sign > 0 ? value : -value);
  }
};

std::string t(R r) {
  return in(Exact(r));
}
std::string t(const Exact& e) {
  return in(e);
}

// π r² h, and its formula.
Exact cylinderVolume(R r, R h) {
  return kPi * Exact(r * r * h);
}
std::string cylinderFormula(R r, R h) {
  return "π × " + sq(Exact(r)) + " × " + t(h);
}
Exact coneVolume(R r, R h) {
  // The third stays a fraction, so nothing is rounded: r = 6 and h = 12 give 144π.
  return kPi * Exact(q(1, 3) * r * r * h);
}
std::string coneFormula(R r, R h) {
  return "1/3 × π × " + sq(Exact(r)) + " × " + t(h);
}
// The side of a cone, a sector of radius ℓ: π × ℓ × r.
Exact coneSide(R r, const Exact& l) {
  return kPi * l * Exact(r);
}
std::string coneSideFormula(R r, const Exact& l) {
  return "π × " + t(l) + " × " + t(r);
}
// The side of a cylinder, a rectangle h by 2πr.
Exact cylinderSide(R r, R h) {
  return kPi * Exact(q(2) * r * h);
}
std::string cylinderSideFormula(R r, R h) {
  return t(h) + " × 2π × " + t(r);
}
Exact disc(R r) {
  return kPi * Exact(r * r);
}
std::string discFormula(R r) {
  return "π × " + sq(Exact(r));
}

// Changes the label only; the caller must double both the formula and the value itself.
Words twice(const Words& w) {
  return {w.ja + "（2 つ）", w.en + " (two)"};
}

const Words kBase{"底面", "base"}, kBases{"底面（2 つ）", "bases (two)"};

void cylinder(Builder& b, R r, R h) {
  b.part(b.m.volume, 1, {"円柱", "cylinder"}, cylinderFormula(r, h), cylinderVolume(r, h));
  b.part(b.m.surfaceArea, 1, kBases, "2 × " + discFormula(r), Exact(q(2)) * disc(r));
  b.part(b.m.surfaceArea, 1, {"側面（長方形）", "side (a rectangle)"}, cylinderSideFormula(r, h),
         cylinderSide(r, h));
}

void cone(Builder& b, R r, R h) {
  const Exact l = b.slant("slant", {"母線の長さ ℓ", "slant height ℓ"}, r, h);
  b.part(b.m.volume, 1, {"円すい", "cone"}, coneFormula(r, h), coneVolume(r, h));
  b.part(b.m.surfaceArea, 1, kBase, discFormula(r), disc(r));
  b.part(b.m.surfaceArea, 1, {"側面（おうぎ形）", "side (a sector)"}, coneSideFormula(r, l),
         coneSide(r, l));
}

void doubleCone(Builder& b, R r, R each) {
  // The bases meet inside the solid, so the surface has the two sides and no disc. For 8 and 5 the
  // slant is √89 and the volume 640/3 × π.
  const Exact l = b.slant("slant", {"母線の長さ ℓ", "slant height ℓ"}, r, each);
  b.part(b.m.volume, 1, twice({"円すい", "cone"}), "2 × " + coneFormula(r, each),
         Exact(q(2)) * coneVolume(r, each));
  b.part(b.m.surfaceArea, 1, twice({"側面（おうぎ形）", "side (a sector)"}),
         "2 × " + coneSideFormula(r, l), Exact(q(2)) * coneSide(r, l));
}

// A frustum from radius `small` to `large` over `h`: the cone it was cut from, less the small
// cone cut off. `times` of them (a hollow double cone has two).
void frustumParts(Builder& b, R small, R large, R h, int times) {
  const std::string n = times == 1 ? "" : std::to_string(times) + " × ";
  auto name = [&](Words w) { return times == 1 ? w : twice(w); };
  // Similar triangles give H, which needs large to be greater than small, as equal radii would
  // divide by zero. For radii 6 and 10 and height 8, H = 8 × 10 / 4 = 20, and the cone cut off is
  // 20 - 8 = 12 high.
  const R H = b.height("large_height", {"大きい円すいの高さ", "height of the large cone"},
                       t(h) + " × " + t(large) + " / (" + t(large) + " - " + t(small) + ")",
                       h * large / (large - small));
  const R hs = b.height("small_height", {"小さい円すいの高さ", "height of the small cone"},
                        t(H) + " - " + t(h), H - h);
  const Exact L =
      b.slant("large_slant", {"大きい円すいの母線", "slant height of the large cone"}, large, H);
  const Exact l =
      b.slant("small_slant", {"小さい円すいの母線", "slant height of the small cone"}, small, hs);
  // k multiplies the values just as n prefixes the formulas, while the heights and slants above
  // belong to one cone and are recorded once. With the heights 20 and 12, the volume is (2000 -
  // 432) / 3 × π = 1568/3 × π.
  const Exact k(q(times));
  b.part(b.m.volume, 1, name({"大きい円すい", "large cone"}), n + coneFormula(large, H),
         k * coneVolume(large, H));
  b.part(b.m.volume, -1, name({"小さい円すい", "small cone"}), n + coneFormula(small, hs),
         k * coneVolume(small, hs));
  b.part(b.m.surfaceArea, 1, name({"大きい円すいの側面", "side of the large cone"}),
         n + coneSideFormula(large, L), k * coneSide(large, L));
  b.part(b.m.surfaceArea, -1, name({"小さい円すいの側面", "side of the small cone"}),
         n + coneSideFormula(small, l), k * coneSide(small, l));
}

void frustum(Builder& b, R top, R bottom, R h) {
  frustumParts(b, top, bottom, h, 1);
  b.part(b.m.surfaceArea, 1, {"上の底面", "top"}, discFormula(top), disc(top));
  b.part(b.m.surfaceArea, 1, {"下の底面", "bottom"}, discFormula(bottom), disc(bottom));
}

void sphere(Builder& b, R r) {
  b.part(b.m.volume, 1, {"球", "sphere"}, "4/3 × π × " + cube(Exact(r)),
         kPi * Exact(q(4, 3) * r * r * r));
  b.part(b.m.surfaceArea, 1, {"球面", "sphere's surface"}, "4 × π × " + sq(Exact(r)),
         kPi * Exact(q(4) * r * r));
}

const Words kHole{"穴の円柱", "the hole's cylinder"};
const Words kHoleSide{"穴の側面（長方形）", "the hole's side (a rectangle)"};

void hollowDoubleCone(Builder& b, R hole, R outer, R h) {
  // Each half is a frustum of half the height, and the wide ends meet inside, so no base is added.
  // For 4, 12 and 10 the pair gives 2080/3 × π, and the hole's 160π leaves 1600/3 × π.
  frustumParts(b, hole, outer, h * q(1, 2), 2);
  b.part(b.m.volume, -1, kHole, cylinderFormula(hole, h), cylinderVolume(hole, h));
  b.part(b.m.surfaceArea, 1, kHoleSide, cylinderSideFormula(hole, h), cylinderSide(hole, h));
}

void hollowCone(Builder& b, R hole, R base, R h) {
  // The frustum still contains the hole, so its cylinder is taken from the volume, while its wall
  // is added to the surface. For 4, 10 and 10 the volume is 520π - 160π = 360π. The narrow end has
  // no disc: its radius is the hole's.
  frustumParts(b, hole, base, h, 1);
  b.part(b.m.volume, -1, kHole, cylinderFormula(hole, h), cylinderVolume(hole, h));
  b.part(b.m.surfaceArea, 1, kBase, discFormula(base), disc(base));
  b.part(b.m.surfaceArea, -1, {"底面の穴", "the hole in the base"}, discFormula(hole), disc(hole));
  b.part(b.m.surfaceArea, 1, kHoleSide, cylinderSideFormula(hole, h), cylinderSide(hole, h));
}

void pipe(Builder& b, R hole, R outer, R h) {
  b.part(b.m.volume, 1, {"外側の円柱", "outer cylinder"}, cylinderFormula(outer, h),
         cylinderVolume(outer, h));
  // The hole lessens the volume and the bases but adds its own wall to the surface.
  b.part(b.m.volume, -1, kHole, cylinderFormula(hole, h), cylinderVolume(hole, h));
  b.part(b.m.surfaceArea, 1, kBases, "2 × " + discFormula(outer), Exact(q(2)) * disc(outer));
  b.part(b.m.surfaceArea, -1, {"底面の穴（2 つ）", "the holes in the bases (two)"},
         "2 × " + discFormula(hole), Exact(q(2)) * disc(hole));
  b.part(b.m.surfaceArea, 1, {"外側の側面（長方形）", "outer side (a rectangle)"},
         cylinderSideFormula(outer, h), cylinderSide(outer, h));
  b.part(b.m.surfaceArea, 1, kHoleSide, cylinderSideFormula(hole, h), cylinderSide(hole, h));
}

// Marks a working whose parts rest on the centroid rule; the parts and the total stay as they are.
void advanced(Working& w, Words reason) {
  w.advanced = true;
  w.reason = std::move(reason);
  w.rule = kPappus;
}

const Words kCurved{
    "曲がった面の立体で、中学 1 年の柱・すい・球の公式を足したり引いたりしても"
    "求められない",
    "its surface curves round the hole, so no sum or difference of the "
    "first year's prisms, cylinders, pyramids, cones and spheres gives it"};

// Both results carry π², one π from the circle and one from its centre's path: 9 and 4 give 288π²
// for the volume and 144π² for the surface.
void torus(Builder& b, R d, R r) {
  b.part(b.m.volume, 1, {"円の面積 × 中心が回る距離", "the circle's area × its centre's path"},
         "π × " + sq(Exact(r)) + " × 2π × " + t(d), kPi * kPi * Exact(q(2) * r * r * d));
  b.part(b.m.surfaceArea, 1,
         {"円周の長さ × 中心が回る距離", "the circle's circumference × its centre's path"},
         "2π × " + t(r) + " × 2π × " + t(d), kPi * kPi * Exact(q(4) * r * d));
  advanced(b.m.volume, kCurved);
  advanced(b.m.surfaceArea, kCurved);
}

// The half-disc's centroid is 4r/(3π) beyond its diameter, its arc's 2r/π beyond.
void halfDiscRing(Builder& b, R d, R r) {
  // Area and arc have different centroids, so the volume uses the first distance and the outer
  // surface the second. For 4.5 and 3.5 they are 4.5 + 14/(3π) and 4.5 + 7/π.
  const Exact toCentroid = Exact(d) + Exact(q(4, 3) * r) * Exact::piTo(-1);
  const Exact toArcCentroid = Exact(d) + Exact(q(2) * r) * Exact::piTo(-1);
  b.part(b.m.volume, 1,
         {"半円の面積 × 重心が回る距離", "the half-disc's area × its centroid's path"},
         "π × " + sq(Exact(r)) + " / 2 × 2π × (" + t(d) + " + 4 × " + t(r) + " / (3π))",
         kPi * Exact(q(1, 2) * r * r) * Exact(q(2)) * kPi * toCentroid);
  // The diameter sweeps out the wall of the hole, a cylinder 2r high: 4.5 and 3.5 give 2π × 4.5 ×
  // 7 = 63π.
  b.part(b.m.surfaceArea, 1, kHoleSide, cylinderSideFormula(d, q(2) * r),
         cylinderSide(d, q(2) * r));
  b.part(b.m.surfaceArea, 1,
         {"外側の曲面（半円の弧 × 弧の重心が回る距離）",
          "the outer curved surface (the arc × its centroid's path)"},
         "π × " + t(r) + " × 2π × (" + t(d) + " + 2 × " + t(r) + " / π)",
         kPi * Exact(r) * Exact(q(2)) * kPi * toArcCentroid);
  advanced(b.m.volume, kCurved);
  advanced(b.m.surfaceArea, kCurved);
}

}  // namespace

SolidMeasures measuresOf(const Solid& s) {
  Builder b;
  // The keys must match those stored with the solid in lesson/solids.cpp.
  auto m = [&](const char* key) { return R::ofLength(s.measure(key)); };
  switch (s.figure) {
    case 1:
      cylinder(b, m("radius"), m("height"));
      break;
    case 2:
      cone(b, m("radius"), m("height"));
      break;
    case 3:
      // Takes one cone's height, not the whole: passing "height" would double the volume.
      doubleCone(b, m("radius"), m("cone_height"));
      break;
    case 4:
      frustum(b, m("top_radius"), m("bottom_radius"), m("height"));
      break;
    case 5:
      sphere(b, m("radius"));
      break;
    case 6:
      hollowDoubleCone(b, m("hole_radius"), m("outer_radius"), m("height"));
      break;
    case 7:
      hollowCone(b, m("hole_radius"), m("radius"), m("height"));
      break;
    case 8:
      pipe(b, m("hole_radius"), m("outer_radius"), m("height"));
      break;
    case 9:
      torus(b, m("distance"), m("circle_radius"));
      break;
    case 10:
      halfDiscRing(b, m("distance"), m("circle_radius"));
      break;
    default:
      break;
  }
  return b.m;
}

}  // namespace kt
