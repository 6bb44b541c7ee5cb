/*
 * Holds the table of the ten figures and the small conversions built on it: number to grid cell
 * and back, number to routine or solid name, and the keys that lead to a figure. The table is
 * built on the first call of figureRecords() and stays unchanged after that; the lookups walk
 * through it and have an answer ready for a number that matches no record.
 */
#include "program/figure_records.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "program/menus/figsel.h"
#include "program/simulation/figures.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

Stroke box(Point a, Point b) {
  return {Stroke::Box, a, b};
}
Stroke line(Point a, Point b) {
  return {Stroke::Line, a, b};
}
// Has no start of its own: it goes on from where the stroke before it ended, so the strokes of a
// miniature must keep their order.
Stroke to(Point b) {
  return {Stroke::To, {}, b};
}
Stroke arc(Point c, float r, float start, float end) {
  return {Stroke::Arc, c, {}, r, start, end};
}

Shape polygon(std::initializer_list<Point> corners, bool onAxis, float tilt) {
  return {corners, {}, 0, 0, false, onAxis, tilt};
}
Shape round(Point centre, float rx, float ry, bool rightHalf, bool onAxis, float tilt) {
  return {{}, centre, rx, ry, rightHalf, onAxis, tilt};
}

}  // namespace

const std::array<Figure, 10>& figureRecords() {
  // The sphere's tilted view: its eye looks down at the angle whose tangent is 1/4, so its
  // height shrinks by cos = 4 / sqrt 17 and its circles of latitude by sin = 1 / sqrt 17.
  static const float kSphereHeight = static_cast<float>(120 * 4 / std::sqrt(17.0));
  // 120 / 140 is the sphere's height over its width before the tilt; divided by sqrt 17, about
  // 4.123, it gives about 0.208.
  static const float kSphereTilt = static_cast<float>(120.0 / 140 / std::sqrt(17.0));
  // Static, so the pointers figureNumbered() gives out stay valid until the program ends.
  static const std::array<Figure, 10> kFigures{{
      {1,
       "cylinder",
       {box({1, 16}, {48, 96})},
       CYLINDER,
       4,
       "円柱",
       polygon({{320, 60}, {439, 60}, {439, 320}, {320, 320}}, true, 30.0f / 120)},
      {2,
       "cone",
       {line({1, 16}, {48, 96}), to({1, 96}), to({1, 16})},
       CONE,
       4,
       "円すい",
       polygon({{320, 80}, {439, 320}, {320, 320}}, true, 30.0f / 120)},
      {3,
       "double cone",
       {line({1, 32}, {48, 56}), to({1, 80}), to({1, 32})},
       DCONE,
       3,
       "二つの円すいを合わせた立体",
       polygon({{320, 96}, {484, 200}, {320, 304}}, true, 40.0f / 165)},
      {4,
       "frustum",
       {line({1, 32}, {32, 32}), to({48, 80}), to({1, 80}), to({1, 32})},
       FRUSTUM,
       3,
       "円すい台",
       polygon({{320, 120}, {444, 120}, {524, 280}, {320, 280}}, true, 51.0f / 205)},
      {5,
       "sphere",
       {line({1, 16}, {1, 96}), arc({1, 56}, 40, 0.75f, 0.25f)},
       SPHERE,
       2,
       "球",
       round({319, 200}, 140, kSphereHeight, true, true, kSphereTilt)},
      {6,
       "double cone with a hole",
       {line({24, 32}, {64, 56}), to({24, 80}), to({24, 32})},
       HOLLOWDCONE,
       3,
       "二つの円すいを合わせた立体から円柱をくりぬいた立体",
       polygon({{404, 96}, {564, 200}, {404, 304}}, false, 61.0f / 244)},
      {7,
       "cone with a hole",
       {line({24, 16}, {64, 80}), to({24, 80}), to({24, 16})},
       HOLLOWCONE,
       3,
       "円すいから円柱をくりぬいた立体",
       polygon({{404, 80}, {532, 288}, {404, 288}}, false, 71.0f / 213)},
      {8,
       "pipe",
       {box({22, 30}, {64, 72})},
       PIPE,
       3,
       "円柱から小さい円柱をくりぬいた立体",
       polygon({{434, 110}, {564, 110}, {564, 240}, {434, 240}}, false, 81.0f / 244)},
      {9,
       "torus",
       {arc({38, 56}, 20, 0, 0)},
       TORUS,
       2,
       "ドーナツ形の立体",
       round({494, 200}, 78, 78, false, false, 61.0f / 174)},
      {10,
       "ring",
       {arc({28, 56}, 20, 0.75f, 0.25f), line({28, 38}, {28, 74})},
       HALFTORUS,
       2,
       "切り口が半円の輪の形をした立体",
       round({414, 200}, 72, 72, true, false, 44.0f / 94)},
  }};
  return kFigures;
}

const Figure* figureNumbered(int n) {
  for (const Figure& f : figureRecords())
    if (f.number == n) return &f;
  return nullptr;
}

// Numbers start at 1 and cells at 0, hence the subtraction: figure 7 is at column 1, row 1.
// figureNumberAt() is the inverse, 1 + 1 + 1 * 5 = 7.
Cell cellOf(int number) {
  return {(number - 1) % kGridColumns, (number - 1) / kGridColumns};
}

// Column 1, row 1 gives (160, 256).
Point cellCorner(Cell c) {
  return {static_cast<float>(32 + 128 * c.column), static_cast<float>(128 + 128 * c.row)};
}

float figureNumberAt(float column, float row) {
  return column + 1 + row * kGridColumns;
}

// Comparing floats exactly works here because small whole numbers have exact float values; a
// fraction such as 2.5 matches no record and leads back to the grid.
Routine figureRoutine(float w) {
  for (const Figure& f : figureRecords())
    if (static_cast<float>(f.number) == w) return f.routine;
  return FIGSEL;
}

Sjis solidName(float w) {
  for (const Figure& f : figureRecords())
    if (static_cast<float>(f.number) == w) return sj(f.solid);
  return {};
}

// W is held as a float, so it is rounded to the nearest whole number rather than cut off.
FigureRequest chosenSimulation(const State& v) {
  return {static_cast<int>(std::lround(v.W)), {v.TTITEM, v.PISITEM}};
}

// Figure 8 from the first cell, at speed 1 and interval 1 and as far as the menu, gives Down,
// Right, Right, Enter, 1, Enter, 1, Enter, and then three Enters for its prompts.
std::vector<RouteKey> figureRoute(const Figure& f, const FigureSettings& s, RouteTo to, Cell from) {
  // Each arrow moves the grid's frame one cell. A settings item is chosen by its number, as the
  // screen's labels show it.
  const Cell cell = cellOf(f.number);
  std::vector<RouteKey> keys;
  // The sign of the distance picks the key and its size the count; a distance of 0 adds nothing.
  auto arrows = [&keys](int by, Key less, Key more) {
    keys.insert(keys.end(), static_cast<std::size_t>(std::abs(by)), {by < 0 ? less : more});
  };
  arrows(cell.row - from.row, Key::Up, Key::Down);
  arrows(cell.column - from.column, Key::Left, Key::Right);
  if (to == RouteTo::Cell) return keys;
  // Adding to '0' makes the right character only for a single digit, which the items' range of 1
  // to 3 keeps to.
  keys.insert(keys.end(), {{Key::Enter},
                           {Key::Char, static_cast<char>('0' + s.speed)},
                           {Key::Enter},
                           {Key::Char, static_cast<char>('0' + s.interval)},
                           {Key::Enter}});
  // The count comes from the figure's record, so a stage that gains or loses an Enter needs its
  // prompts changed too, or the route stops short of the menu or types into it.
  if (to == RouteTo::Menu)
    keys.insert(keys.end(), static_cast<std::size_t>(f.prompts), {Key::Enter});
  return keys;
}

}  // namespace kt
