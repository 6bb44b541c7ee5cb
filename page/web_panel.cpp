/*
 * Offers a server to the page on construction and withdraws it with 0 on destruction; in between,
 * picture() turns colour numbers into RGBA in a buffer it reuses from call to call.
 */
#include "page/web_panel.h"

#include "runtime/palette.h"

namespace kt {

WebPanel::WebPanel(page::Panel panel, const void* server) : panel_(panel) {
  page::panelSource(panel_, reinterpret_cast<std::uintptr_t>(server));
}

WebPanel::~WebPanel() {
  page::panelSource(panel_, 0);
}

void WebPanel::picture(const Picture& p, Rect r, int palette, int kind, int n) {
  if (palette < 0 || palette >= static_cast<int>(kPalettes.size())) palette = 0;
  const Palette& colours = *kPalettes[static_cast<std::size_t>(palette)].colours;
  rgba_.resize(pixelCount(r.w, r.h));
  std::size_t i = 0;
  // Row by row without gaps, so pixel (r.x, r.y) lands at index 0.
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) rgba_[i++] = canvasRgba(colours[p.at(x, y)]);
  page::panelPicture(panel_, reinterpret_cast<const std::uint8_t*>(rgba_.data()), r.w, r.h, kind,
                     n);
}

}  // namespace kt
