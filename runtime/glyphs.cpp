/*
 * Turns Shift-JIS codes into references to rows of the glyph tables, and tells whether a code's
 * glyph has a pixel set.
 */
#include "runtime/glyphs.h"

#include "runtime/glyph_table.h"

namespace kt {

GlyphRef glyphSingle(std::uint8_t code) {
  return {8, glyphs::kSingle[code], nullptr};
}

GlyphRef glyphDouble(std::uint8_t lead, std::uint8_t trail) {
  // Tested before doubleSlot(), whose index stays inside the table only for valid pairs; others
  // get the blank row 0.
  if (!glyphs::isLead(lead) || !glyphs::isTrail(trail)) return {16, nullptr, glyphs::kDouble[0]};
  return {16, nullptr, glyphs::kDouble[glyphs::kDoubleIndex[glyphs::doubleSlot(lead, trail)]]};
}

bool hasGlyph(std::uint16_t code) {
  GlyphRef g = code > 0xFF ? glyphDouble(code >> 8, code & 0xFF) : glyphSingle(code & 0xFF);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.at(x, y)) return true;
  return false;
}

}  // namespace kt
