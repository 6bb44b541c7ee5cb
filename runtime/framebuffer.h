// The 640x400 indexed graphics plane.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/types.h"

namespace kt {

class Framebuffer {
 public:
  Framebuffer() { clear(); }
  void clear() {
    pixels_.fill(0);
    x0_ = y0_ = 0;
    x1_ = kScreenW - 1;
    y1_ = kScreenH - 1;
  }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < kScreenW && y < kScreenH; }
  ColorIndex at(int x, int y) const { return pixels_[pixelIndex(x, y, kScreenW)]; }

  // Every write is clipped here, so no caller can touch memory outside the plane.
  void plot(int x, int y, ColorIndex c, DrawMode mode) {
    if (!inside(x, y)) return;
    auto& p = pixels_[pixelIndex(x, y, kScreenW)];
    p = mode == DrawMode::Xor ? static_cast<ColorIndex>((p ^ c) & 15) : c;
    x0_ = x < x0_ ? x : x0_;
    x1_ = x > x1_ ? x : x1_;
    y0_ = y < y0_ ? y : y0_;
    y1_ = y > y1_ ? y : y1_;
  }

  // Holds every pixel written since the last forgetWrites() (or more: never less).
  Rect written() const { return x1_ < x0_ ? Rect{} : Rect{x0_, y0_, x1_ - x0_ + 1, y1_ - y0_ + 1}; }
  void forgetWrites() {
    x0_ = y0_ = 1 << 20;
    x1_ = y1_ = -1;
  }

  const std::array<ColorIndex, kScreenW * kScreenH>& pixels() const { return pixels_; }

 private:
  std::array<ColorIndex, kScreenW * kScreenH> pixels_;
  int x0_, y0_, x1_, y1_;
};

}  // namespace kt
