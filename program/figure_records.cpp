#include "program/figure_records.h"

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
Stroke to(Point b) {
  return {Stroke::To, {}, b};
}
Stroke arc(Point c, float r, float start, float end) {
  return {Stroke::Arc, c, {}, r, start, end};
}

}  // namespace

const std::array<Figure, 10>& figureRecords() {
  static const std::array<Figure, 10> kFigures{{
      {1, "cylinder", {box({1, 16}, {48, 96})}, CYLINDER, 4, "円柱"},
      {2, "cone", {line({1, 16}, {48, 96}), to({1, 96}), to({1, 16})}, CONE, 4, "円すい"},
      {3,
       "double cone",
       {line({1, 32}, {48, 56}), to({1, 80}), to({1, 32})},
       DCONE,
       3,
       "二つの円すいを合わせた立体"},
      {4,
       "frustum",
       {line({1, 32}, {32, 32}), to({48, 80}), to({1, 80}), to({1, 32})},
       FRUSTUM,
       3,
       "円すい台"},
      {5, "sphere", {line({1, 16}, {1, 96}), arc({1, 56}, 40, 0.75f, 0.25f)}, SPHERE, 2, "球"},
      {6,
       "double cone with a hole",
       {line({24, 32}, {64, 56}), to({24, 80}), to({24, 32})},
       HOLLOWDCONE,
       3,
       "穴のあいた二つの円すい"},
      {7,
       "cone with a hole",
       {line({24, 16}, {64, 80}), to({24, 80}), to({24, 16})},
       HOLLOWCONE,
       3,
       "穴のあいた円すい"},
      {8, "pipe", {box({22, 30}, {64, 72})}, PIPE, 3, "穴のあいた円柱"},
      {9, "torus", {arc({38, 56}, 20, 0, 0)}, TORUS, 2, "ドーナツ形の立体"},
      {10,
       "ring",
       {arc({28, 56}, 20, 0.75f, 0.25f), line({28, 38}, {28, 74})},
       HALFTORUS,
       2,
       "断面が半円の輪"},
  }};
  return kFigures;
}

const Figure* figureNumbered(int n) {
  for (const Figure& f : figureRecords())
    if (f.number == n) return &f;
  return nullptr;
}

Cell cellOf(int number) {
  return {(number - 1) % kGridColumns, (number - 1) / kGridColumns};
}

Point cellCorner(Cell c) {
  return {static_cast<float>(32 + 128 * c.column), static_cast<float>(128 + 128 * c.row)};
}

float figureNumberAt(float column, float row) {
  return column + 1 + row * kGridColumns;
}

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

}  // namespace kt
