// Where the guidance line goes in full screen, which has no title bar to show it: in the room
// below the picture, centred, its 8x16 text cells at a whole scale and taking at most half
// the room's height; nowhere when the room cannot hold it even at scale 1. The picture is
// never covered.
#pragma once

#include <algorithm>
#include <optional>

#include "runtime/picture_fit.h"

namespace kt {

struct GuideRect {
  int x, y, w, h;
  int scale;
};

// The scale is chosen for a line of this many columns, longer than any the program shows, so
// that every line on one screen is drawn at one size; a longer line is drawn smaller.
constexpr int kGuideColumns = 60;

// columns: the width of the line in half-width text cells.
inline std::optional<GuideRect> placeGuide(const PictureRect& picture, int areaW, int areaH,
                                           int columns) {
  int top = picture.y + picture.h;
  int room = areaH - top;
  if (columns <= 0 || room <= 0) return std::nullopt;
  int w = columns * 8;
  int scale = std::min({room / 32, areaW / (kGuideColumns * 8), areaW / w});
  if (scale < 1) return std::nullopt;
  return GuideRect{(areaW - w * scale) / 2, top + (room - 16 * scale) / 2, w * scale, 16 * scale,
                   scale};
}

}  // namespace kt
