// What a backend sees of the run-time: the picture to show and the keyboard to feed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "runtime/framebuffer.h"
#include "runtime/function_keys.h"
#include "runtime/live_keys.h"
#include "runtime/palette.h"
#include "runtime/textplane.h"
#include "runtime/types.h"

namespace kt {

// The graphics with a text layer over them, as colour numbers; only the pixels inside `r`
// (on the screen) are written, at their places in the whole screen.
void composeIndexed(const Framebuffer& gfx, const TextPlane& text, ColorIndex* out,
                    Rect r = kWholeScreen);

class Machine {
 public:
  const Framebuffer& graphics() const {
    settle();
    return gfx_;
  }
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

  // Drawing waits in a list, in the order drawn, until its picture is wanted (composed,
  // compared, read), and what waits when the screen is cleared is never drawn: a long key
  // script draws only what is looked at, and every picture is the same.
  void drawLine(Point a, Point b, ColorIndex c, DrawMode mode, bool box) {
    draw(box ? Drawing::Kind::Box : Drawing::Kind::Line, a, b, 0, c, mode);
  }
  void drawEllipse(Point centre, double rx, double ry, bool whole, float start, float end,
                   ColorIndex c);
  void drawText(Point at, const Sjis& text, float sx, float sy, ColorIndex c);
  void clearGraphics();
  void settle() const;
  // Small, since a sweep makes thousands: what an ellipse or a text needs besides is kept
  // apart, at `more`.
  struct Drawing {
    enum class Kind : std::uint8_t { Line, Box, Ellipse, Text };
    Point a, b;  // the end points or corners; the centre; the text's place, its scale
    std::uint32_t more;
    Kind kind;
    ColorIndex c;
    DrawMode mode;
  };
  struct Arc {
    double rx, ry;
    float start, end;
    bool whole;
  };
  // Inline, each field stored in its place in the list: a drawing made whole and then copied
  // is read back before its parts have been written, which stalls the processor at every line.
  void draw(Drawing::Kind kind, Point a, Point b, std::uint32_t more, ColorIndex c, DrawMode mode) {
    // Bounded, for a program that draws on and on without clearing or being looked at.
    constexpr std::size_t kMostWaiting = 4096;
    Drawing& d = waiting_.emplace_back();
    d.a = a;
    d.b = b;
    d.more = more;
    d.kind = kind;
    d.c = c;
    d.mode = mode;
    if (waiting_.size() >= kMostWaiting) settle();
  }
  mutable Framebuffer gfx_;
  mutable std::vector<Drawing> waiting_;
  mutable std::vector<Arc> arcs_;
  mutable std::vector<Sjis> texts_;
  mutable bool cleared_ = false;  // the plane is to be cleared before what waits is drawn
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
