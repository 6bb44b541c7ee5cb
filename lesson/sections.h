// Cuts of a figure's solid (切り口), worked out from the figure's shape in its record: the
// one place the headless pictures, the worksheet and the page take them from.
//
// Heights are whole pixels of the simulation's picture, counted up from the figure's base
// (its lowest row): 0 is the base, sectionTop(f) its highest row. Radii are pixels from the
// axis, x = 319, the centre line of every ellipse the sweep draws.
#pragma once

#include <vector>

#include "program/figure_records.h"

namespace kt {

// The screen column of the axis the figures turn about.
constexpr int kAxisX = 319;

// Where a cut across the axis meets the solid: a disc (inner 0) or a ring.
struct Span {
  float inner = 0, outer = 0;
};

// The screen row of height 0, and the greatest height the figure reaches.
int sectionBase(const Figure& f);
int sectionTop(const Figure& f);

// The screen row of a height.
inline int sectionRow(const Figure& f, int height) {
  return sectionBase(f) - height;
}

// The figure's extent at a height, innermost first; empty where the solid has no material
// (below 0 or above sectionTop). Each of the ten figures gives at most one span.
std::vector<Span> sectionAt(const Figure& f, int height);

// The same at any screen row, fractions included, and in screen columns: [left, right] of
// the figure itself (not of its mirror image), for drawing.
struct Extent {
  float left = 0, right = 0;
};
std::vector<Extent> extentAtRow(const Shape& s, double row);

}  // namespace kt
