// The picture at a size that is no whole multiple of 640x400, sharp: each program pixel a
// crisp square, blended with its neighbour only where a square's edge falls inside a screen
// pixel. The same as drawing it at the next whole scale up and then smoothly down to the
// size, in one pass with weights worked out once per size, and only where the picture changed.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/types.h"

namespace kt {

class SharpScaler {
 public:
  // The screen size `w` x `h`, drawn from the program's picture at `whole` times.
  void resize(int w, int h, int whole);
  int width() const { return static_cast<int>(cols_.size()); }
  int height() const { return static_cast<int>(rows_.size()); }

  // The screen pixels that show any of the picture's pixels in `r`.
  Rect covering(Rect r) const;
  // Writes the screen pixels of `to` (a rectangle of the screen, from covering()) into `out`,
  // whose row pitch is in pixels, from `src`, the 640x400 picture as 0xRRGGBB.
  void scale(const std::uint32_t* src, Rect to, std::uint32_t* out, int pitch) const;

 private:
  // A screen column or row: the two picture pixels it shows, and the second one's weight in
  // 256ths (0: the first alone).
  struct Tap {
    int a, b, w;
  };
  static std::vector<Tap> taps(int screen, int picture, int whole);
  // Picture row `row` stepped to the screen's columns of `to`, kept while the next screen
  // rows read it again: each is made once, not once for every screen row it reaches.
  const std::uint32_t* across(const std::uint32_t* src, int row, Rect to, int slot) const;

  std::vector<Tap> cols_, rows_;
  mutable std::vector<std::uint32_t> across_[2];
  mutable int acrossRow_[2] = {-1, -1};
};

}  // namespace kt
