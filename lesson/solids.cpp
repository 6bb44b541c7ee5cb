/*
 * Builds the ten solids as data: each maker turns a few lengths into a closed outline of points
 * (distance from the axis, height) and stores the same lengths beside it under string keys.
 * Outline and lengths agree only as long as a maker changes both together. solids() calls the
 * makers once with their fixed measures, and solidOf() searches that list. measuresOf() in
 * lesson/volumes.cpp picks its formulas by the figure number and reads the lengths by key, so a
 * number or key changed here must change there too.
 */
#include "lesson/solids.h"

#include <initializer_list>

namespace kt {

namespace {

using P = Piece;

// Straight sides from corner to corner, the last back to the first.
Profile polygon(std::initializer_list<RY> corners) {
  Profile p;
  const RY* c = corners.begin();
  // The remainder wraps round after the last corner: with four corners, i = 3 gives the line from
  // c[3] back to c[0]. With no corners the loop does not run and the profile stays empty.
  for (std::size_t i = 0; i < corners.size(); ++i)
    p.push_back(P::line(c[i], c[(i + 1) % corners.size()]));
  return p;
}

// The generating figures, each stated counter-clockwise round it, with the lengths a teacher
// gives for it (each with a key tools and formulas find it by).

Solid cylinder(double radius, double height) {
  return {1,
          "円柱",
          "cylinder",
          polygon({{0, 0}, {radius, 0}, {radius, height}, {0, height}}),
          {{"radius", "底面の半径", "radius of the base", radius},
           {"height", "高さ", "height", height}}};
}

Solid cone(double radius, double height) {
  return {2,
          "円すい",
          "cone",
          polygon({{0, 0}, {radius, 0}, {0, height}}),
          {{"radius", "底面の半径", "radius of the base", radius},
           {"height", "高さ", "height", height}}};
}

// Two equal cones joined at their bases.
Solid doubleCone(double radius, double eachHeight) {
  // The argument is one cone's height, so the whole is twice it: 5 puts the widest point at height
  // 5 and the top at 10. Both heights are stored, each under its own key.
  const double top = 2 * eachHeight;
  return {3,
          "二つの円すいを合わせた立体",
          "two cones joined at their bases",
          polygon({{0, 0}, {radius, eachHeight}, {0, top}}),
          {{"radius", "底面の半径", "radius of the bases", radius},
           {"cone_height", "それぞれの円すいの高さ", "height of each cone", eachHeight},
           {"height", "全体の高さ", "height of the whole", top}}};
}

// The top radius comes first in the arguments, but the outline starts along the bottom: 6, 10, 8
// gives (0, 0), (10, 0), (6, 8), (0, 8).
Solid frustum(double topRadius, double bottomRadius, double height) {
  return {4,
          "円すい台",
          "frustum of a cone",
          polygon({{0, 0}, {bottomRadius, 0}, {topRadius, height}, {0, height}}),
          {{"top_radius", "上の底面の半径", "radius of the top", topRadius},
           {"bottom_radius", "下の底面の半径", "radius of the bottom", bottomRadius},
           {"height", "高さ", "height", height}}};
}

// Centring the arc at height r puts the lowest point at 0. For radius 7 the arc rises from (0, 0)
// through (7, 7) to (0, 14), and the line comes back down the axis to close the outline.
Solid sphere(double radius) {
  return {5,
          "球",
          "sphere",
          {P::arc({0, radius}, radius, -90, 90), P::line({0, 2 * radius}, {0, 0})},
          {{"radius", "半径", "radius", radius}}};
}

// The triangle's base stands on the hole; its third corner, half-way up, is farthest out.
Solid hollowDoubleCone(double hole, double outer, double height) {
  return {6,
          "二つの円すいを合わせた立体から円柱をくりぬいた立体",
          "two cones joined at their bases, a cylinder cut out along the axis",
          polygon({{hole, 0}, {outer, height / 2}, {hole, height}}),
          {{"hole_radius", "穴の半径", "radius of the hole", hole},
           {"outer_radius", "いちばん外側の半径", "outer radius, half-way up", outer},
           {"height", "高さ", "height", height}}};
}

Solid hollowCone(double hole, double base, double height) {
  return {7,
          "円すいから円柱をくりぬいた立体",
          "a cone with a cylinder cut out along its axis",
          polygon({{hole, 0}, {base, 0}, {hole, height}}),
          {{"hole_radius", "穴の半径", "radius of the hole", hole},
           {"radius", "底面の半径", "radius of the base", base},
           {"height", "高さ", "height", height}}};
}

Solid pipe(double hole, double outer, double height) {
  return {8,
          "円柱から小さい円柱をくりぬいた立体",
          "a cylinder with a narrower cylinder cut out along its axis",
          polygon({{hole, 0}, {outer, 0}, {outer, height}, {hole, height}}),
          {{"hole_radius", "穴の半径", "radius of the hole", hole},
           {"outer_radius", "外側の半径", "outer radius", outer},
           {"height", "高さ", "height", height}}};
}

// A circle whose centre is `distance` from the axis.
Solid torus(double distance, double radius) {
  // A full turn closes on itself, so no line follows the arc. With 9 and 4 the circle spans 5 to
  // 13 from the axis and 0 to 8 in height.
  return {9,
          "ドーナツ形の立体",
          "torus (a doughnut shape)",
          {P::arc({distance, radius}, radius, 0, 360)},
          {{"distance", "軸から円の中心までの長さ", "distance of the circle's centre from the axis",
            distance},
           {"circle_radius", "円の半径", "radius of the circle", radius}}};
}

// A half-disc whose diameter stands `distance` from the axis, its arc facing away from it.
Solid halfDiscRing(double distance, double radius) {
  // The closing line runs down at `distance`, not on the axis, which leaves the hole: with 4.5 and
  // 3.5 it goes from (4.5, 7) to (4.5, 0).
  return {
      10,
      "切り口が半円の輪の形をした立体",
      "a ring whose cross-section is a half-disc",
      {P::arc({distance, radius}, radius, -90, 90), P::line({distance, 2 * radius}, {distance, 0})},
      {{"distance", "軸から直径までの長さ（穴の半径）",
        "distance of the diameter from the axis (radius of the hole)", distance},
       {"circle_radius", "半円の半径", "radius of the half-disc", radius}}};
}

}  // namespace

const std::vector<Solid>& solids() {
  // Built on the first call and kept until the program ends, so the reference returned here and
  // the pointers from solidOf() stay valid.
  static const std::vector<Solid> kSolids = {
      cylinder(6, 13),        cone(6, 12),        doubleCone(8, 5),
      frustum(6, 10, 8),      sphere(7),          hollowDoubleCone(4, 12, 10),
      hollowCone(4, 10, 10),  pipe(5.5, 12, 6.5), torus(9, 4),
      halfDiscRing(4.5, 3.5),
  };
  return kSolids;
}

const Solid* solidOf(int figure) {
  for (const Solid& s : solids())
    if (s.figure == figure) return &s;
  return nullptr;
}

}  // namespace kt
