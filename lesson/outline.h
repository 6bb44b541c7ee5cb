// A figure of one's own, described as --measures --json writes a figure's solid: an object
// with "unit" ("cm") and "profile", a closed outline of lines and arcs on the right of the
// axis. Other members (a figure's name, measures, cut) are read past, so a figure's own
// record can be written out, changed and read back.
#pragma once

#include <string>

#include "lesson/json_value.h"
#include "lesson/solid.h"

namespace kt {

// The largest figure the picture holds and the least a pupil can see, in cm: the circles its
// farthest point traces are seen from above, a quarter as tall as they are wide, so its height
// and half that distance share the picture's height.
constexpr double kOutlineLargest = 15;
constexpr double kOutlineTallest = 18;
constexpr double kOutlineLeast = 0.5;
// An outline drawn by hand has a handful of pieces; thousands are a mistake or an attack.
constexpr std::size_t kOutlineMostPieces = 200;

// The solid the description in TEXT makes; false with one line saying what is wrong.
bool solidFromOutline(const std::string& text, Solid& out, std::string& error);

// Whether the profile is one closed outline that neither crosses itself nor the axis, and
// is of a size to draw; false with the line saying what is wrong.
bool checkOutline(const Profile& p, std::string& error);

}  // namespace kt
