// A picture as it is written to a file: colour numbers row by row; the palette travels apart,
// so one picture can be written for the screen and for paper.
#pragma once

#include <vector>

#include "runtime/machine.h"
#include "runtime/types.h"

namespace kt {

struct Picture {
  int w = 0, h = 0;
  std::vector<ColorIndex> px;

  ColorIndex at(int x, int y) const { return px[pixelIndex(x, y, w)]; }
  bool operator==(const Picture& o) const { return w == o.w && h == o.h && px == o.px; }
  bool operator!=(const Picture& o) const { return !(*this == o); }
};

// What the screen shows: the graphics with the text layer over them.
Picture shownPicture(const Machine& m);

// Every pixel as an n x n block, for print.
Picture enlarged(const Picture& p, int n);

// The part of p inside r.
Picture cropped(const Picture& p, Rect r);

// The smallest rectangle holding every pixel where two pictures of one size differ.
Rect changedRect(const Picture& a, const Picture& b);

}  // namespace kt
