// The true solids of the ten figures, one record each.
#pragma once

#include <vector>

#include "lesson/solid.h"

namespace kt {

// The screens draw the figures at about this many pixels to the centimetre; each solid keeps
// the proportions of its figure there, its measures rounded to whole or half centimetres.
constexpr double kScreenPixelsPerCm = 20;

// In the order of the figures, 1 to 10.
const std::vector<Solid>& solids();

// The solid of figure n, or null.
const Solid* solidOf(int figure);

}  // namespace kt
