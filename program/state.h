// The program's state: one struct of named variables that every routine reads and writes,
// and nothing else passes between routines. Integers are 16-bit, reals single precision, texts
// Shift-JIS; everything starts at 0 or empty. Pixels are of the 640 x 400 screen (x right, y
// down), text positions are columns 0 to 79 and rows 0 to 24, angles are radians, and time is
// counted in delay passes (one pass of an empty counting loop; see docs/architecture.md).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/types.h"

namespace kt {

struct State {
  // Start-up: set once, never changed.
  Sjis VER;                                // version text, "2.00", on the title
  Sjis HVER;                               // creation date text, on the title
  std::array<std::array<Sjis, 6>, 3> MSG;  // menu texts MSG[level][item], items 1 to 5
  std::array<std::int16_t, 3> MENUSU1{};   // item count of each menu level (2, 5, 3)

  // Main menu.
  std::int16_t MENU = 0;   // main-menu choice: 0 before the first title, then 1 (simulation)
  std::int16_t MENU1 = 0;  // menu level: 0 while the title shows, then MENU

  // List chooser: inputs its caller sets, then its own working variables.
  float NX = 0;                 // text column of the item texts
  float NY = 0;                 // item k stands on row NY + k * HYS
  float HYS = 0;                // rows between two items
  float NSSU = 0;               // number of items offered
  std::array<Sjis, 5> MSGNEXT;  // item texts, items 1 to 4
  std::int16_t MENUNEXT = 0;    // item under the cursor; the chosen one when it returns
  std::int16_t MENU0NEXT = 0;   // item shown as current before the latest key
  std::int16_t MENUSUNEXT = 0;  // number of items drawn
  Sjis IN;                      // the key just read
  Sjis ISTR;                    // an item's number as its label text
  std::int16_t I = 0;  // counter of the text loops (banner cells, items, the chooser's delay)

  // Settings.
  Sjis TTSTR;     // item just chosen on the settings screen, as text ("1" to "4")
  float TT = 0;   // delay of one sweep position, in delay passes (20100, 40100 or 60100)
  float PIS = 0;  // angle from one sweep position to the next, radians (PI / 50, / 60, / 70)
  float PI = 0;   // 3.14159 as a single, put in each time the grid is drawn
  std::int16_t TTITEM = 0;   // speed item TT was set from, 1 to 3
  std::int16_t PISITEM = 0;  // interval item PIS was set from, 1 to 3

  // Figure grid.
  float W = 0;    // figure number chosen, 1 to 10
  float XI = 0;   // frame's column, 0 to 4
  float YI = 0;   // frame's row, 0 or 1
  float XIB = 0;  // frame's column before the latest key
  float YIB = 0;  // frame's row before the latest key
  Sjis AA;        // the key just read

  // Simulations: points in pixels, and the sweep.
  float X = 0, Y = 0;  // current point (also the grid's cell lines; Y counts the axis mark's rows)
  float X1 = 0, Y1 = 0;    // rim point at the neighbouring angle, or on the first of two rims
  float X2 = 0, Y2 = 0;    // rim point on the second of two rims
  float X11 = 0, Y11 = 0;  // first rim at the neighbouring angle
  float X22 = 0, Y22 = 0;  // second rim at the neighbouring angle
  float X0 = 0, Y0 = 0;    // previous point of the sphere's half-circle
  float H = 0;             // rotation angle about the axis, radians
  float C = 0;             // colour of the sweep lines at H: 11 the far half, 3 the near half
  Sjis S;                  // key taken by the F6 poll of a sweep position
  float T = 0;             // counter of the delay loops, in passes
  std::int16_t J = 0;      // offset of the thick figure's copy, pixels

  // The sphere.
  float HA = 0;         // tilt of the view from above, radians (atan 0.25)
  float SA = 0;         // sine of HA
  float CA = 0;         // cosine of HA
  float SX = 0;         // horizontal half-axis of the half-circle turned by H, pixels
  float SY = 0;         // depth of the half-circle turned by H, pixels (seen tilted by HA)
  float HH = 0;         // angle along the half-circle from its equator, radians
  std::int16_t JI = 0;  // offset of a thick half-circle segment's copy, pixels

  // The torus and the ring.
  float RR = 0;  // ellipse ratio at H: the figure seen turned is 1 / RR as wide
  float H1 = 0;  // angle where the half-ellipse to draw starts, radians
  float H2 = 0;  // angle where it ends, radians
};

}  // namespace kt
