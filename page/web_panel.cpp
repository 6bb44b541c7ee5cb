#include "page/web_panel.h"

#include <emscripten.h>

#include "runtime/palette.h"

// clang-format off
EM_JS(void, kt_panel_offer_js, (int panel, std::uintptr_t server), {
  const p = window.kaitentai && window.kaitentai.panel(panel);
  if (p) p.source(server);
});
EM_JS(void, kt_panel_picture_js, (int panel, const std::uint8_t* rgba, int w, int h, int kind, int n), {
  const p = window.kaitentai && window.kaitentai.panel(panel);
  if (p) p.picture(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, kind, n);
});
// clang-format on

namespace kt {

WebPanel::WebPanel(PagePanel panel, const void* server) : panel_(panel) {
  kt_panel_offer_js(static_cast<int>(panel_), reinterpret_cast<std::uintptr_t>(server));
}

WebPanel::~WebPanel() {
  kt_panel_offer_js(static_cast<int>(panel_), 0);
}

void WebPanel::picture(const Picture& p, Rect r, int palette, int kind, int n) {
  if (palette < 0 || palette >= static_cast<int>(kPalettes.size())) palette = 0;
  const Palette& colours = *kPalettes[palette].colours;
  rgba_.resize(static_cast<std::size_t>(r.w) * r.h);
  std::size_t i = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) rgba_[i++] = canvasRgba(colours[p.at(x, y)]);
  kt_panel_picture_js(static_cast<int>(panel_), reinterpret_cast<const std::uint8_t*>(rgba_.data()),
                      r.w, r.h, kind, n);
}

}  // namespace kt
