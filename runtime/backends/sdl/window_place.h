// Where the window opens on the desktop's work area (the screen less its panels): as large
// as fits with room for the frame the desktop draws around it (title bar, borders), or at
// the whole scale asked for where that fits, and always fully on screen.
#pragma once

#include <algorithm>

#include "runtime/types.h"

namespace kt {

// What a desktop's frame takes around a window, at most, in desktop points.
constexpr int kFrameW = 16;
constexpr int kFrameH = 48;

struct WorkArea {
  int x, y, w, h;
};

struct WindowPlace {
  int x, y;   // where the window is asked to go: its frame's top left corner
  int w, h;   // its inside, which shows the picture
  int scale;  // the whole scale kept to (--scale), or 0 for the filled window
};

// asked: the whole scale of --scale, or 0 for as large as fits.
inline WindowPlace placeWindow(WorkArea work, int asked) {
  int roomW = std::max(kScreenW, work.w - kFrameW);
  int roomH = std::max(kScreenH, work.h - kFrameH);
  WindowPlace p{};
  if (asked > 0) {
    p.scale = std::max(1, std::min({asked, roomW / kScreenW, roomH / kScreenH}));
    p.w = kScreenW * p.scale;
    p.h = kScreenH * p.scale;
  } else if (roomW * kScreenH <= roomH * kScreenW) {
    p.w = roomW;
    p.h = roomW * kScreenH / kScreenW;
  } else {
    p.h = roomH;
    p.w = roomH * kScreenW / kScreenH;
  }
  p.x = work.x + std::max(0, (work.w - p.w - kFrameW) / 2);
  p.y = work.y + std::max(0, (work.h - p.h - kFrameH) / 2);
  return p;
}

}  // namespace kt
