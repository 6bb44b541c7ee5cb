/*
 * Draws UTF-8 text, converted to Shift-JIS, glyph by glyph into a 16-row pixel buffer.
 */
#include "runtime/backends/sdl/guide_line.h"

#include "runtime/glyphs.h"
#include "runtime/sjis.h"

namespace kt {

GuideLine drawGuideLine(const std::string& utf8, std::uint32_t ink) {
  Sjis text = sj(utf8);
  GuideLine out;
  out.columns = textColumns(text);
  const int w = out.columns * 8;
  // Pixels no glyph sets stay 0; three columns give 24 x 16 = 384.
  out.pixels.assign(static_cast<std::size_t>(w) * 16, 0);
  int x0 = 0;
  for (std::size_t i = 0; i < text.size(); i += charBytes(text, i)) {
    auto b0 = static_cast<std::uint8_t>(text[i]);
    GlyphRef g = charBytes(text, i) == 2 ? glyphDouble(b0, static_cast<std::uint8_t>(text[i + 1]))
                                         : glyphSingle(b0);
    // The bound on w stops glyphs wider than the counted columns from running past the row.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < g.width && x0 + x < w; ++x)
        if (g.at(x, y)) out.pixels[pixelIndex(x0 + x, y, w)] = ink;
    x0 += g.width;
  }
  return out;
}

}  // namespace kt
