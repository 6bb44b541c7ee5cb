// Pictures of the program's colour numbers made into the canvas's RGBA, for what the page
// shows beside the live picture.
#pragma once

#include <cstdint>
#include <vector>

#include "files/picture.h"

namespace kt {

// The part `r` of `p` in the page's palette number `palette` (the first where it names none),
// into `out`; returns its bytes.
const std::uint8_t* canvasRgba(const Picture& p, Rect r, int palette,
                               std::vector<std::uint32_t>& out);

}  // namespace kt
