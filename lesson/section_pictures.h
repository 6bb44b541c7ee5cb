// The cuts of a figure's solid as pictures to write: through the axis on the simulation's own
// 640x400 screen, and across the axis as the finished solid with the cut on it and, beside it,
// the cut's true shape at the same scale, its radii named above and below it (a panel tall and
// wide enough for the largest ring and its names). Heights are in cm above the solid's lowest
// point.
#pragma once

#include "files/picture.h"
#include "lesson/section_views.h"
#include "program/figure_records.h"

namespace kt {

constexpr int kAcrossPanelW = 560, kAcrossH = 640;
constexpr int kAcrossW = kScreenW + kAcrossPanelW;
// Where the solid's screen lies in the picture across the axis.
constexpr int kAcrossSolidTop = (kAcrossH - kScreenH) / 2;

Picture throughAxisPicture(const Figure& f, Fill fill);

// `solid` is the simulation's finished drawing of the figure (640x400).
Picture acrossPicture(const Figure& f, double height, const Picture& solid, Fill fill,
                      const CutLabels& labels);

// The right-hand panel of acrossPicture alone: the cut's true shape. Its names at a larger
// scale make it taller (paper wants them so): kAcrossPanelW wide, and tall enough for the
// largest cut of the ten between its names.
Picture trueShapePicture(const Figure& f, double height, Fill fill, const CutLabels& labels);

// Where the true shape's centre lies in its panel.
Point trueShapeCentre(const CutLabels& labels, int panelH);

// The solid with the height of its cut marked, for a question.
Picture markedSolidPicture(const Figure& f, double height, const Picture& solid);

}  // namespace kt
