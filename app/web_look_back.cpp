#include "app/web_look_back.h"

#include <emscripten.h>

#include "app/web_canvas.h"

// clang-format off
EM_JS(void, kt_look_back_offer_js, (std::uintptr_t source), {
  if (window.kaitentaiLookBack) window.kaitentaiLookBack.source(source);
});
EM_JS(void, kt_look_back_picture_js, (const std::uint8_t* rgba), {
  if (window.kaitentaiLookBack) window.kaitentaiLookBack.picture(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4));
});
// clang-format on

// The page holds the number it was offered and hands it back: it needs no memory of ours, and
// the program keeps no pointer of its own for it.
extern "C" EMSCRIPTEN_KEEPALIVE int kt_look_back_positions(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebLookBack*>(source)->positions() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void kt_look_back_show(std::uintptr_t source, int k, int palette) {
  if (source) reinterpret_cast<kt::WebLookBack*>(source)->show(k, palette);
}

namespace kt {

WebLookBack::WebLookBack(const SimulationRecorder& recorder) : recorder_(recorder) {
  kt_look_back_offer_js(reinterpret_cast<std::uintptr_t>(this));
}

WebLookBack::~WebLookBack() {
  kt_look_back_offer_js(0);
}

void WebLookBack::show(int k, int palette) {
  if (k < 1 || k > positions()) return;
  kt_look_back_picture_js(canvasRgba(recorder_.positionPicture(k), kWholeScreen, palette, rgba_));
}

}  // namespace kt
