// What a backend sees of the run-time: the picture to show and the keyboard to feed.
#pragma once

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

  // The graphics with the text layer over them, as 0xRRGGBB pixels, row by row.
  void compose(std::uint32_t* out) const;
  // The same picture as colour numbers, for writers that carry their own palette.
  void composeIndexed(ColorIndex* out) const;
  // The colours compose gives the numbers; a change shows at the next presentation.
  const Palette& palette() const { return palette_; }
  void setPalette(const Palette& p) {
    if (p == palette_) return;
    palette_ = p;
    ++version_;
  }

  // A key pressed: queued as the text the program will read (nothing for an unassigned key).
  void press(Key k, char ch = 0);
  bool keysWaiting() const { return !keys_.empty(); }
  std::uint64_t delayPasses() const { return ticks_; }

 protected:
  // The run-time holds the machine and changes its planes, keys and pass count.
  friend class Runtime;
  Framebuffer gfx_;
  TextPlane text_;
  std::uint64_t version_ = 0;
  std::deque<Sjis> keys_;
  FunctionKeys fkeys_;
  std::uint64_t ticks_ = 0;
  LiveKeys live_;  // what Space and Escape stand for depends on it
  Palette palette_ = kPalette;
};

}  // namespace kt
