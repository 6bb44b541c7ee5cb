// Colours for printed pictures: a white page, dark lines, and light and dark kept apart so
// that a black-and-white copy still tells the far half of each ellipse (3) from the near half
// (11), both from the thick figure (5), and all of them from the black outline (15).
#pragma once

#include "runtime/palette.h"

namespace kt {

constexpr Palette kPaperPalette = {
    0xFFFFFF,  //  0 the page
    0x000080,  //  1 blue
    0xB00000,  //  2 red: the axis mark
    0xE890D8,  //  3 magenta: the far half, light so that it lies behind
    0x006000,  //  4 green: texts
    0x0090E0,  //  5 cyan: the thick figure and texts
    0x705000,  //  6 yellow: texts, as dark gold
    0x303030,  //  7 white: texts, as near black
    0x808080,  //  8 grey
    0x2040B0,  //  9 light blue: the F6 hint
    0xC04040,  // 10 light red
    0x700058,  // 11 light magenta: the figure and the near half, dark
    0x208020,  // 12 light green
    0x007070,  // 13 light cyan
    0x806000,  // 14 light yellow
    0x000000,  // 15 white: the outline, as black ink
};

}  // namespace kt
