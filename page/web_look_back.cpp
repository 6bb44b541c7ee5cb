/*
 * Turns the number the page hands back into the WebLookBack it was offered, zero meaning none, and
 * sends recorded positions, counted from 1, to its panel.
 */
#include "page/web_look_back.h"

#include <cstdint>

int kt_look_back_positions(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebLookBack*>(source)->positions() : 0;
}

void kt_look_back_show(std::uintptr_t source, int k, int palette) {
  if (source) reinterpret_cast<kt::WebLookBack*>(source)->show(k, palette);
}

namespace kt {

void WebLookBack::show(int k, int palette) {
  if (k < 1 || k > positions()) return;
  panel_.picture(recorder_.positionPicture(k), kWholeScreen, palette);
}

}  // namespace kt
