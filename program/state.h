// The program's state: every named variable, under its own name and type. Integers are
// 16-bit, reals single precision, texts Shift-JIS. Everything starts at 0 or empty.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/types.h"

namespace kt {

struct State {
  Sjis VER, HVER;
  std::array<std::array<Sjis, 6>, 3> MSG;  // MSG[level][item], items 1 to 5
  std::array<std::int16_t, 3> MENUSU1{};
  std::int16_t MENU = 0, MENU1 = 0;

  // List chooser inputs and working variables.
  float NX = 0, NY = 0, HYS = 0, NSSU = 0;
  std::array<Sjis, 5> MSGNEXT;  // items 1 to 4
  std::int16_t MENUNEXT = 0, MENU0NEXT = 0, MENUSUNEXT = 0;
  Sjis IN, ISTR;
  std::int16_t I = 0;

  // Settings.
  Sjis TTSTR;
  float TT = 0, PIS = 0, PI = 0;

  // Figure grid.
  float W = 0, XI = 0, YI = 0, XIB = 0, YIB = 0;
  Sjis AA;

  // Simulations.
  float X = 0, Y = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X11 = 0, Y11 = 0, X22 = 0, Y22 = 0;
  float X0 = 0, Y0 = 0, H = 0, C = 0;
  Sjis S;
  float T = 0;
  std::int16_t J = 0;
  float HA = 0, SA = 0, CA = 0, SX = 0, SY = 0, HH = 0;
  std::int16_t JI = 0;
  float RR = 0, H1 = 0, H2 = 0;
};

}  // namespace kt
