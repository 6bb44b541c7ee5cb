/*
 * Looks colour numbers up in a palette, row by row, into `out`; the returned pointer is `out`'s
 * own storage, so it ends with the next resize.
 */
#include "app/web_canvas.h"

#include "runtime/palette.h"

namespace kt {

const std::uint8_t* canvasRgba(const Picture& p, Rect r, int palette,
                               std::vector<std::uint32_t>& out) {
  if (palette < 0 || palette >= static_cast<int>(kPalettes.size())) palette = 0;
  const Palette& colours = *kPalettes[palette].colours;
  out.resize(static_cast<std::size_t>(r.w) * r.h);
  std::size_t i = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      std::uint32_t c = colours[p.at(x, y)];
      // 0x112233 becomes 0xFF332211, which little-endian memory holds as 11 22 33 FF, opaque.
      out[i++] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
  return reinterpret_cast<const std::uint8_t*>(out.data());
}

}  // namespace kt
