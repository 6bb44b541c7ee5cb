// A figure of one's own placed on the screen as the ten stand there: its true outline at the
// screen's scale beside the axis, in the middle of the picture, arcs as short chords.
#pragma once

#include "lesson/solid.h"
#include "program/own_figure.h"

namespace kt {

OwnFigure ownFigureOnScreen(const Solid& s);

// The number its outputs and messages give it: no figure of the grid's.
constexpr int kOwnFigureNumber = 0;

}  // namespace kt
