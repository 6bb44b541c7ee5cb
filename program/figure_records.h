// One record for each of the ten figures: its number and grid cell, its name, the miniature
// the grid shows of it, its routine and the Enter prompts it waits for, and the keys that lead
// to it. The grid, the simulation and the tools around the program (the lesson runs, the
// quiz, routes, gallery, benchmark) all read it here.
#pragma once

#include <array>
#include <vector>

#include "program/program.h"

namespace kt {

// One stroke of a miniature, in pixels from its cell's top left corner: a box, a line, a line
// continued from the last point, or an arc or whole circle (fractions counter-clockwise from
// 3 o'clock; both 0 for a circle).
struct Stroke {
  enum Kind { Box, Line, To, Arc } kind;
  Point a{}, b{};
  float r = 0, start = 0, end = 0;
};

// The generating figure as the simulation draws it, in screen pixels: a polygon (corners in
// order round it), or a round figure (an ellipse about `centre`, or its right half alone).
// The sphere's half-disc is an ellipse because the sweep sees it from slightly above.
struct Shape {
  std::vector<Point> corners;  // empty for a round figure
  Point centre{};
  float rx = 0, ry = 0;
  bool rightHalf = false;
  // Its side on the axis, drawn one pixel right of the axis, stands for the axis itself.
  bool onAxis = false;
  // Height over width of the ellipses its points trace in the sweep's view of the solid.
  float tilt = 0;
};

struct Figure {
  int number;  // W; the grid numbers its cells row by row, five to a row
  const char* name;
  std::vector<Stroke> miniature;
  Routine routine;
  int prompts;        // Enters its stages wait for before the after-simulation menu
  const char* solid;  // the solid it makes, as the page names the scene
  Shape shape;
};

const std::array<Figure, 10>& figureRecords();

// Figure n's record, or null.
const Figure* figureNumbered(int n);

// The grid: five columns and two rows of cells, 128 pixels apart, the first cell's top left
// corner at (32, 128).
constexpr int kGridColumns = 5;
struct Cell {
  int column, row;
};
Cell cellOf(int number);
Point cellCorner(Cell c);
// The number of the cell at a column and row, as FIGSEL counts it.
float figureNumberAt(float column, float row);

// The routine for figure number w; the figure grid for a number that names no figure.
Routine figureRoutine(float w);
// The name of the solid that figure number w makes; empty for a number that names no figure.
Sjis solidName(float w);

// The settings screen's items, 1 to 3 each.
struct FigureSettings {
  int speed = 1;     // fast, normal, slow
  int interval = 1;  // wide, normal, narrow
};

// A simulation asked for: the figure's number and the settings it runs at.
struct FigureRequest {
  int figure = 0;
  FigureSettings settings;
};
// The simulation the pupil has chosen, as the grid and the settings screen left it.
FigureRequest chosenSimulation(const State& v);

// One key typed, and for Key::Char its character.
struct RouteKey {
  Key key;
  char ch = 0;
};
// How far a route goes: to the figure's cell, on into its simulation (the settings taken), or
// through every prompt of its stages to the after-simulation menu.
enum class RouteTo { Cell, Simulation, Menu };
// The keys that take the program from the figure grid, its frame on cell `from` (the first,
// where the grid puts it), to figure f: the arrows to its cell, Enter, each settings item and
// Enter, and an Enter at each prompt.
std::vector<RouteKey> figureRoute(const Figure& f, const FigureSettings& s = {},
                                  RouteTo to = RouteTo::Menu, Cell from = {0, 0});

}  // namespace kt
