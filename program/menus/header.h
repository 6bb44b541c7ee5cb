// The screen header the title, grid and settings screens share: banner rows of asterisks
// and a large title with its shadow.
#pragma once

#include "program/program.h"

namespace kt {

// 80 asterisks on a text row, colour 4 in the even columns and 5 in the odd ones.
void bannerRow(Program& p, int row);
// Rows 0 and 3.
void bannerRows(Program& p);
// The title in large graphics text, then its shadow 2 pixels left and 1 down.
void headerTitle(Program& p, const Sjis& title);

}  // namespace kt
