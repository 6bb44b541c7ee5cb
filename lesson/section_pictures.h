// The cuts of a figure's solid as pictures to write: through the axis on the simulation's own
// 640x400 screen, and across the axis as the finished solid with the cut on it and, beside it,
// the cut's true shape at the same scale (a panel tall and wide enough for the largest ring).
#pragma once

#include "files/picture.h"
#include "lesson/section_views.h"
#include "program/figure_records.h"

namespace kt {

constexpr int kAcrossPanelW = 560, kAcrossH = 520;
constexpr int kAcrossW = kScreenW + kAcrossPanelW;
// Where the solid's screen lies in the picture across the axis.
constexpr int kAcrossSolidTop = (kAcrossH - kScreenH) / 2;

Picture throughAxisPicture(const Figure& f, Fill fill);

// `solid` is the simulation's finished drawing of the figure (640x400).
Picture acrossPicture(const Figure& f, int height, const Picture& solid, Fill fill);

// The right-hand panel of acrossPicture alone: the cut's true shape.
Picture trueShapePicture(const Figure& f, int height, Fill fill);

// The solid with the height of its cut marked, for a question.
Picture markedSolidPicture(const Figure& f, int height, const Picture& solid);

}  // namespace kt
