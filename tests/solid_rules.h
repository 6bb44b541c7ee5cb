// Each figure's true solid as a teacher states it, written here from the figures' own words
// (a rectangle on the axis 6 cm wide and 13 cm tall, ...), never taken from the lesson's
// table: its measures in order, how high it reaches, and its cut across the axis at any
// height by the formulas a pupil uses (similar triangles, √(R² − d²)).
#pragma once

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace kt::test {

// What the plane across the axis meets at one height, as stretches of distance from the axis.
struct Span {
  double inner, outer;
};

struct SolidRule {
  int figure;
  // Its name as the textbooks word it.
  const char* name;
  // By the keys tools and formulas find them by, in the order a teacher reads them.
  std::vector<std::pair<const char*, double>> measures;
  double height;
  bool standsOnAxis;
  // Heights where the cut changes kind: apexes, tangents, corners, faces.
  std::vector<double> special;
  std::function<std::vector<Span>(double y)> cut;
};

inline double semichord(double radius, double d) {
  return std::sqrt(radius * radius - d * d);
}

inline std::vector<Span> within(double y, double lo, double hi, Span s) {
  if (y < lo || y > hi) return {};
  return {s};
}

inline const std::vector<SolidRule>& solidRules() {
  static const std::vector<SolidRule> kRules = {
      // A rectangle on the axis: radius 6, height 13.
      {.figure = 1,
       .name = "円柱",
       .measures = {{"radius", 6}, {"height", 13}},
       .height = 13,
       .standsOnAxis = true,
       .special = {0, 13},
       .cut =
           [](double y) {
             return within(y, 0, 13, {0, 6});
           }},
      // A right triangle, apex at the top: radius 6 at the base, height 12.
      {.figure = 2,
       .name = "円すい",
       .measures = {{"radius", 6}, {"height", 12}},
       .height = 12,
       .standsOnAxis = true,
       .special = {0, 12},
       .cut =
           [](double y) {
             return within(y, 0, 12, {0, 6 * (12 - y) / 12});
           }},
      // A triangle with its third corner 8 out, 5 up from each apex.
      {.figure = 3,
       .name = "二つの円すいを合わせた立体",
       .measures = {{"radius", 8}, {"cone_height", 5}, {"height", 10}},
       .height = 10,
       .standsOnAxis = true,
       .special = {0, 5, 10},
       .cut =
           [](double y) {
             return within(y, 0, 10, {0, 8 * (5 - std::fabs(y - 5)) / 5});
           }},
      // A right trapezoid: top radius 6, bottom radius 10, height 8.
      {.figure = 4,
       .name = "円すい台",
       .measures = {{"top_radius", 6}, {"bottom_radius", 10}, {"height", 8}},
       .height = 8,
       .standsOnAxis = true,
       .special = {0, 8},
       .cut =
           [](double y) {
             return within(y, 0, 8, {0, 10 - (10 - 6) * y / 8});
           }},
      // A half-disc of radius 7 on the axis.
      {.figure = 5,
       .name = "球",
       .measures = {{"radius", 7}},
       .height = 14,
       .standsOnAxis = true,
       .special = {0, 7, 14},
       .cut =
           [](double y) {
             return within(y, 0, 14, {0, semichord(7, y - 7)});
           }},
      // An isosceles triangle: its base 4 from the axis and 10 tall, its apex 12 out.
      {.figure = 6,
       .name = "二つの円すいを合わせた立体から円柱をくりぬいた立体",
       .measures = {{"hole_radius", 4}, {"outer_radius", 12}, {"height", 10}},
       .height = 10,
       .standsOnAxis = false,
       .special = {0, 5, 10},
       .cut =
           [](double y) {
             return within(y, 0, 10, {4, 4 + 8 * (5 - std::fabs(y - 5)) / 5});
           }},
      // A right triangle apart from the axis: the vertical leg 4 out and 10 tall, the bottom
      // leg out to 10.
      {.figure = 7,
       .name = "円すいから円柱をくりぬいた立体",
       .measures = {{"hole_radius", 4}, {"radius", 10}, {"height", 10}},
       .height = 10,
       .standsOnAxis = false,
       .special = {0, 10},
       .cut =
           [](double y) {
             return within(y, 0, 10, {4, 10 - 6 * y / 10});
           }},
      // A rectangle from 5.5 to 12 out, 6.5 tall.
      {.figure = 8,
       .name = "円柱から小さい円柱をくりぬいた立体",
       .measures = {{"hole_radius", 5.5}, {"outer_radius", 12}, {"height", 6.5}},
       .height = 6.5,
       .standsOnAxis = false,
       .special = {0, 6.5},
       .cut =
           [](double y) {
             return within(y, 0, 6.5, {5.5, 12});
           }},
      // A circle of radius 4 whose centre is 9 out.
      {.figure = 9,
       .name = "ドーナツ形の立体",
       .measures = {{"distance", 9}, {"circle_radius", 4}},
       .height = 8,
       .standsOnAxis = false,
       .special = {0, 4, 8},
       .cut =
           [](double y) {
             if (y < 0 || y > 8) return std::vector<Span>{};
             double w = semichord(4, y - 4);
             return std::vector<Span>{{9 - w, 9 + w}};
           }},
      // A half-disc of radius 3.5, its diameter 4.5 out, its arc facing away.
      {.figure = 10,
       .name = "切り口が半円の輪の形をした立体",
       .measures = {{"distance", 4.5}, {"circle_radius", 3.5}},
       .height = 7,
       .standsOnAxis = false,
       .special = {0, 3.5, 7},
       .cut =
           [](double y) {
             return within(y, 0, 7, {4.5, 4.5 + semichord(3.5, y - 3.5)});
           }},
  };
  return kRules;
}

}  // namespace kt::test
