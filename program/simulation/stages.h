// The stage scheme every figure runs: generating figure, sweep, outline, thick figure, each
// started by Enter. A figure describes its shapes and numbers; runStages does the rest.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "program/program.h"

namespace kt {

// Colours by role: the generating figure, the outline, the thick figure.
constexpr int kFigureColour = 11;
constexpr int kOutlineColour = 15;
constexpr int kThickColour = 5;

// Start, limit and step of an angle loop, each rounded to single precision once.
struct AngleRange {
  float start = 0, limit = 0, step = 0;
};
AngleRange angleRange(double start, double limit, double step);

// The ellipse a point of the figure follows as it turns: centre (319, yc), horizontal radius
// a, vertical b.
struct Rim {
  double a, yc, b;
  // The point at angle h.
  Point at(double h) const { return at(AngleMemo::SinCos{std::sin(h), std::cos(h)}); }
  // The same, its sine and cosine taken from `angles`.
  Point at(AngleMemo& angles, double h) const { return at(angles.at(h)); }
  Point at(AngleMemo::SinCos t) const;
};

struct Stages {
  // The solid's name for the scene; empty: the one the figure's record gives.
  Sjis solid;
  // The sweep most figures run: from PI / 75 once round in steps of PIS, a delay of TT each.
  void settingsSweep(const State& v);
  // One point on a rim: (X, Y) at H, (X1, Y1) at the neighbouring angle.
  void oneRim(Program& p, Rim rim);
  // A point on each of two rims: (X1, Y1) and (X2, Y2) at H, (X11, Y11) and (X22, Y22) at the
  // neighbouring angle.
  void twoRims(Program& p, Rim first, Rim second);

  // The generating figure, in colour 11.
  std::function<void()> figure;

  // Sweep: for H over `sweep`, the rim points at H, then the lines in colour C, the F6 poll
  // and a delay of `delayCount`.
  AngleRange sweep;
  float delayCount = 0;
  std::function<void()> rim;
  std::function<void()> lines;

  // Outline, over the same angles: the rim points at H and at the neighbouring angle
  // H + neighbour * step (taken in double, never rounded), then the chords in colour 15.
  // Figures without an outline phase leave `chords` empty.
  int neighbour = -1;
  std::function<void(double)> neighbourRim;
  std::function<void()> chords;

  // Thickening: J from 0 to lastJ, the thick outline for offset J in colour 5.
  std::int16_t lastJ = 4;
  std::function<void()> thick;
  bool waitAfterThick = false;
};

// Runs the stages and continues at the after-simulation menu.
Continue runStages(Program& p, const Stages& s);

// A point from coordinates computed in double, rounded as they are passed.
inline Point pt(double x, double y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

// Stores a point into a pair of the program's variables.
inline void setXY(float& x, float& y, Point q) {
  x = q.x;
  y = q.y;
}

// Colours are reals in the program; the run-time gets the nearest whole number.
int whole(float colour);

// One line between the first two points, then lines continued to each further point.
void polyline(Program& p, std::initializer_list<Point> points, int colour);

}  // namespace kt
