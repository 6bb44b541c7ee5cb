// The 640x400 indexed graphics plane.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/types.h"

namespace kt {

class Framebuffer {
 public:
  Framebuffer() { clear(); }
  void clear() { pixels_.fill(0); }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < kScreenW && y < kScreenH; }
  ColorIndex at(int x, int y) const { return pixels_[y * kScreenW + x]; }

  // Every write is clipped here, so no caller can touch memory outside the plane.
  void plot(int x, int y, ColorIndex c, DrawMode mode) {
    if (!inside(x, y)) return;
    auto& p = pixels_[y * kScreenW + x];
    p = mode == DrawMode::Xor ? static_cast<ColorIndex>((p ^ c) & 15) : c;
  }

  const std::array<ColorIndex, kScreenW * kScreenH>& pixels() const { return pixels_; }

 private:
  std::array<ColorIndex, kScreenW * kScreenH> pixels_;
};

}  // namespace kt
