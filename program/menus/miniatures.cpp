/*
 * Draws the ten small figures by walking one constant table from first entry to last and passing
 * each entry to the run-time's line, box or circle call. The order of the table matters: a To
 * entry holds only its end, so it must directly follow the line it continues.
 */
#include "program/menus/miniatures.h"

#include <array>

namespace kt {

namespace {

// One element of a miniature: a box, a line, a line continued from the last point, or an
// arc or whole circle (fractions counter-clockwise from 3 o'clock; both 0 for a circle).
struct Element {
  enum Kind { Box, Line, To, Arc } kind;
  Point a{}, b{};
  float r = 0, start = 0, end = 0;
};

Element box(Point a, Point b) {
  return {Element::Box, a, b};
}
Element line(Point a, Point b) {
  return {Element::Line, a, b};
}
// The start stays at the default point and is not read when a To is drawn.
Element to(Point b) {
  return {Element::To, {}, b};
}
Element arc(Point c, float r, float start, float end) {
  return {Element::Arc, c, {}, r, start, end};
}

// Figure 2 shows the chaining: a line from (161, 144) to (208, 224), on to (161, 224), and back to
// (161, 144) to close the triangle.
const Element kElements[] = {
    box({33, 144}, {80, 224}),  // 1
    line({161, 144}, {208, 224}),
    to({161, 224}),
    to({161, 144}),  // 2
    line({289, 160}, {336, 184}),
    to({289, 208}),
    to({289, 160}),  // 3
    line({417, 160}, {448, 160}),
    to({464, 208}),
    to({417, 208}),
    to({417, 160}),  // 4
    line({545, 144}, {545, 224}),
    arc({545, 184}, 40, 0.75f, 0.25f),  // 5
    line({56, 288}, {96, 312}),
    to({56, 336}),
    to({56, 288}),  // 6
    line({184, 272}, {224, 336}),
    to({184, 336}),
    to({184, 272}),               // 7
    box({310, 286}, {352, 328}),  // 8
    arc({454, 312}, 20, 0, 0),    // 9
    arc({572, 312}, 20, 0.75f, 0.25f),
    line({572, 294}, {572, 330}),  // 10
};

constexpr int kColor = 11;

}  // namespace

void drawMiniatures(Program& p) {
  for (const Element& e : kElements) {
    switch (e.kind) {
      case Element::Box:
        p.rt.line(e.a, e.b, kColor, DrawMode::Plain, true);
        break;
      case Element::Line:
        p.rt.line(e.a, e.b, kColor);
        break;
      case Element::To:
        p.rt.line(e.b, kColor);
        break;
      // Fractions 0.75 to 0.25 run from the bottom through 3 o'clock to the top, giving a right
      // half-disc.
      case Element::Arc:
        p.rt.circle(e.a, e.r, kColor, 1, e.start, e.end);
        break;
    }
  }
}

}  // namespace kt
