// The guidance line as a picture of its own, in the program's text cells (Unifont, 8x16 a
// half-width character), for the window to show where it has no title bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct GuideLine {
  int columns = 0;                    // half-width cells; 16 rows of pixels
  std::vector<std::uint32_t> pixels;  // columns * 8 by 16, `ink` on black
};

// From UTF-8; a character without a glyph takes its cells blank.
GuideLine drawGuideLine(const std::string& utf8, std::uint32_t ink);

}  // namespace kt
