// The 投影図 of a figure's solid as a picture, placed as textbooks place them: the 立面図 above
// the 平面図, the axis through both at one column so that their widths line up, light
// projection lines between them, each view named on its left. Visible edges are solid lines,
// hidden ones dashed, the axis and the centre lines of the top view dash-dot. The front view's
// height and each circle's radius are labelled in centimetres.
#pragma once

#include "files/picture.h"
#include "files/worksheet_views.h"
#include "lesson/projections.h"
#include "lesson/solid.h"
#include "sys/language.h"

namespace kt {

// Pixels per centimetre: the lesson's scale.
constexpr double kViewScale = 20;

// The colours the views are drawn in.
constexpr ColorIndex kEdgeColour = 15;         // edges, visible and hidden
constexpr ColorIndex kCentreLineColour = 2;    // the axis and the centre lines: the axis mark's
constexpr ColorIndex kProjectionColour = 8;    // the light lines between the views
constexpr ColorIndex kViewMeasureColour = 14;  // the measures and their lines
constexpr ColorIndex kViewNameColour = 7;

// Where the views lie in the picture, in pixels: the axis's column, the front view's rows of
// its lowest and highest points, and the top view's centre row.
struct ProjectionLayout {
  int w = 0, h = 0;
  int axisX = 0, frontBase = 0, frontTop = 0, topCentre = 0;
};
ProjectionLayout projectionLayout(const Projections& v);

// Its words (the views' names, 半径 and 高さ) in the reader's language.
Picture projectionPicture(const Solid& s, Language l);

// The same views for the worksheet to draw.
SheetViews sheetViewsOf(const Solid& s);

}  // namespace kt
