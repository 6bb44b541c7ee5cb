// どの図形？: what the page's quiz shows, drawn by the program's own routines on a screen of
// their own that nobody sees: each figure's finished solid without its generating figure, the
// grid with its miniatures, and the hints, from each figure's record.
#pragma once

#include "files/picture.h"
#include "program/figure_records.h"

namespace kt {

// The solid as its sweep and outline leave it, with the axis, but without the generating
// figure drawn before them and without the thick figure after.
Picture quizSolid(const Figure& f);
// The simulation's finished drawing, thick figure included, as --section across draws on.
Picture finishedSolid(const Figure& f);

// The grid as the figure selection screen draws it, and where a figure's miniature lies in it:
// its cell's axis line and the figure beside it, clear of the moving frame.
Picture gridPicture();
Rect miniatureRect(const Figure& f);

// What the hints say, from the miniature's strokes: whether the figure touches the axis, and
// whether it has a round edge.
bool touchesAxis(const Figure& f);
bool hasRoundEdge(const Figure& f);

}  // namespace kt
