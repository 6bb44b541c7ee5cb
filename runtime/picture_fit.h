// Where the 640x400 picture goes in a drawable area: as large as fits, aspect kept, centred.
// Where a whole scale fills the room it is used as is; otherwise the picture is drawn at the
// next whole scale up and smoothed only in the last step down to the room, so every screen
// pixel stays a crisp square of the same size to the eye. The window and the page both place
// their picture by this one rule (the page calls it through the web backend).
#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/types.h"

namespace kt {

struct PictureRect {
  int x, y, w, h;
  int wholeScale;  // the whole scale drawn before the last step (w == 640 * wholeScale: none)
};

// The largest whole scale that fits (at least 1).
inline int fitScale(int areaW, int areaH) {
  return std::max(1, std::min(areaW / kScreenW, areaH / kScreenH));
}

enum class Fit {
  Smooth,     // as large as fits, never below 1: a window keeps the middle in view
  WholeOnly,  // the largest whole scale that fits, never smoothed (--scale)
  MayShrink,  // as Smooth, and below 1 too: a phone's page is narrower than the picture
};

inline PictureRect placePicture(int areaW, int areaH, Fit how = Fit::Smooth) {
  int whole = fitScale(areaW, areaH);
  double fill =
      std::min(static_cast<double>(areaW) / kScreenW, static_cast<double>(areaH) / kScreenH);
  bool shrink = how == Fit::MayShrink && fill < 1;
  if (!shrink && (how == Fit::WholeOnly || fill <= 1 || fill == whole)) {
    int w = kScreenW * whole, h = kScreenH * whole;
    return {(areaW - w) / 2, (areaH - h) / 2, w, h, whole};
  }
  int w = std::max(1, std::min(areaW, static_cast<int>(std::lround(kScreenW * fill))));
  int h = std::max(1, std::min(areaH, static_cast<int>(std::lround(kScreenH * fill))));
  return {(areaW - w) / 2, (areaH - h) / 2, w, h, std::max(1, static_cast<int>(std::ceil(fill)))};
}

}  // namespace kt
