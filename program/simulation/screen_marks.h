// Where the simulation screen puts what is not the drawing: the axis mark in the text layer,
// and the F6 hint and the wait mark in the bottom-right corner of the graphics, which no
// figure reaches. Pictures of the drawing alone keep the axis and leave out the rest.
#pragma once

#include "runtime/types.h"

namespace kt {

constexpr int kAxisColumn = 39;
constexpr int kAxisFirstRow = 1, kAxisLastRow = 23;

constexpr Point kHintAt{520, 382};
constexpr Point kWaitMarkAt{620, 380};

// The corner the two marks lie in, inclusive pixel bounds.
struct MarkCorner {
  int x0, y0, x1, y1;
};
constexpr MarkCorner kMarkCorner{520, 380, kScreenW - 1, kScreenH - 1};

}  // namespace kt
