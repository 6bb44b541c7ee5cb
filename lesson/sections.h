// Where a height of a figure's true solid lies on the screen's own picture of that solid, and
// the ellipses the sweep draws there: the one place the lesson's cut pictures read the
// screen's geometry. Everything else about a cut comes from the true solid (lesson/cuts.h).
#pragma once

#include <vector>

#include "lesson/solid.h"
#include "program/figure_records.h"

namespace kt {

// The screen column of the axis the figures turn about: the centre line of every ellipse the
// sweep draws.
constexpr int kAxisX = 319;

// The figure's extent across a screen row (fractions allowed), in screen columns: [left,
// right] of the figure itself, not of its mirror image.
struct Extent {
  float left = 0, right = 0;
};
std::vector<Extent> extentAtRow(const Shape& s, double row);

// The solid the figure makes.
const Solid& solidOfFigure(const Figure& f);

// The lowest and highest heights of the solid, in cm above its lowest point: 0 and its height.
double solidTop(const Figure& f);

// The screen row (a fraction) where a height of the solid, in cm above its lowest point, lies
// on the screen's picture of the figure and its solid.
double screenRowAt(const Figure& f, double height);

// The half-height of the ellipse the sweep draws for a point of the figure `rx` pixels from
// the axis.
double sweepHalfHeight(const Figure& f, double rx);

}  // namespace kt
