// Where the 640x400 picture goes in a drawable area: the largest whole scale that fits (at
// least 1), centred, so every screen pixel is a sharp square of device pixels.
#pragma once

#include <algorithm>

#include "screen/types.h"

namespace kt {

struct PictureRect {
  int x, y, w, h;
  int scale;
};

inline int fitScale(int areaW, int areaH) {
  return std::max(1, std::min(areaW / kScreenW, areaH / kScreenH));
}

inline PictureRect placePicture(int areaW, int areaH) {
  int s = fitScale(areaW, areaH);
  int w = kScreenW * s, h = kScreenH * s;
  return {(areaW - w) / 2, (areaH - h) / 2, w, h, s};
}

}  // namespace kt
