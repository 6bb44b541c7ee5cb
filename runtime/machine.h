// What a backend sees of the run-time: the picture to show and the keyboard to feed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "runtime/framebuffer.h"
#include "runtime/function_keys.h"
#include "runtime/live_keys.h"
#include "runtime/palette.h"
#include "runtime/textplane.h"
#include "runtime/types.h"

namespace kt {

// The graphics with a text layer over them, as colour numbers.
void composeIndexed(const Framebuffer& gfx, const TextPlane& text, ColorIndex* out);

class Machine {
 public:
  const Framebuffer& graphics() const { return gfx_; }
  const TextPlane& text() const { return text_; }
  // Grows with every change to either plane, so a backend presents only what is new.
  std::uint64_t version() const { return version_; }

  // The graphics with the text layer over them, as 0xRRGGBB pixels, row by row; only the
  // pixels inside `r` are written, at their places in the whole screen.
  void compose(std::uint32_t* out, Rect r = kWholeScreen) const;
  // The same through a table of 16 pixel values of the caller's own layout (a canvas's RGBA).
  void compose(std::uint32_t* out, const std::array<std::uint32_t, 16>& pixels, Rect r) const;
  // The same picture as colour numbers, for writers that carry their own palette.
  void composeIndexed(ColorIndex* out, Rect r = kWholeScreen) const;
  // Holds every pixel that may differ from the frame last shown (the whole screen before the
  // first): what a frame needs to compose and compare, and nothing more.
  Rect changedSinceShown() const;
  // The colours compose gives the numbers; a change shows at the next presentation.
  const Palette& palette() const { return palette_; }
  void setPalette(const Palette& p) {
    if (p == palette_) return;
    palette_ = p;
    wholeChanged_ = true;
    ++version_;
  }

  // A key pressed: queued as the text the program will read (nothing for an unassigned key).
  void press(Key k, char ch = 0);
  bool keysWaiting() const { return !keys_.empty(); }
  std::uint64_t delayPasses() const { return ticks_; }

 protected:
  // The run-time holds the machine and changes its planes, keys and pass count.
  friend class Runtime;
  // The frame policy counts changes afresh from each frame it shows.
  friend class FramePolicy;
  void frameShown();
  Framebuffer gfx_;
  TextPlane text_;
  std::uint64_t version_ = 0;
  std::deque<Sjis> keys_;
  FunctionKeys fkeys_;
  std::uint64_t ticks_ = 0;
  LiveKeys live_;  // what Space and Escape stand for depends on it
  Palette palette_ = kPalette;
  bool wholeChanged_ = true;
};

}  // namespace kt
