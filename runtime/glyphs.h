// Glyph look-up by Shift-JIS code.
#pragma once

#include <cstdint>

namespace kt {

struct GlyphRef {
  int width;  // 8 or 16
  // Pixel (x, y) of the glyph is set.
  bool at(int x, int y) const {
    return width == 8 ? (half[y] & (0x80 >> x)) != 0 : (full[y] & (0x8000 >> x)) != 0;
  }
  const std::uint8_t* half;
  const std::uint16_t* full;
};

GlyphRef glyphSingle(std::uint8_t code);
GlyphRef glyphDouble(std::uint8_t lead, std::uint8_t trail);
// True when the code has a glyph that shows something (spaces have none).
bool hasGlyph(std::uint16_t code);

}  // namespace kt
