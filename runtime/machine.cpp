/*
 * Puts drawing off until someone looks: ellipses, texts and the other drawings wait in a queue,
 * and settle() plots them in order into the graphics plane when a picture or its changed area is
 * asked for. Composing then lays the text cells over the graphics, inside one rectangle only. A
 * frame is read with changedSinceShown() and compose() before frameShown() empties the record of
 * changes. Key presses take a separate path and become short texts in keys_.
 */
#include "runtime/machine.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "runtime/glyphs.h"
#include "runtime/key_texts.h"
#include "runtime/raster.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// Writes the picture inside `r` through `shade`, which turns a colour number into an output
// pixel; `out` is the whole screen, row by row.
template <class Pixel, class Shade>
void composeWith(const Framebuffer& gfx, const TextPlane& text, Pixel* out, Shade shade, Rect r) {
  const auto& px = gfx.pixels();
  for (int y = r.y; y < r.y + r.h; ++y) {
    const ColorIndex* from = &px[pixelIndex(r.x, y, kScreenW)];
    Pixel* to = out + y * kScreenW + r.x;
    // Colour numbers go out as they are, so a row is copied whole without calling shade.
    if constexpr (std::is_same_v<Pixel, ColorIndex>)
      std::memcpy(to, from, static_cast<std::size_t>(r.w));
    else
      for (int x = 0; x < r.w; ++x) to[x] = shade(from[x]);
  }
  // The last pixel inside decides the last cell: with cells 8 wide, x = 10 and w = 8 end at pixel
  // 17, which gives columns 1 and 2.
  int col0 = r.x / kCellW, col1 = (r.x + r.w - 1) / kCellW;
  int row0 = r.y / kCellH, row1 = (r.y + r.h - 1) / kCellH;
  for (int row = row0; row <= row1; ++row) {
    int y0 = std::max(0, r.y - row * kCellH), y1 = std::min(kCellH, r.y + r.h - row * kCellH);
    for (int col = col0; col <= col1; ++col) {
      const TextCell& c = text.cell(col, row);
      if (c.kind == TextCell::Kind::Empty) continue;
      GlyphRef g = c.kind == TextCell::Kind::Half ? glyphSingle(c.code & 0xFF)
                                                  : glyphDouble(c.code >> 8, c.code & 0xFF);
      // Both cells of a full-width character look up the same 16-pixel glyph; the right one starts
      // reading at its middle.
      int gx0 = c.kind == TextCell::Kind::FullRight ? kCellW : 0;
      // Highlighted cells are shown in reverse: the text's colour behind a black glyph.
      bool reverse = c.attr == kAttrHighlight;
      Pixel color = shade(static_cast<ColorIndex>(c.color & 15));
      Pixel ink = reverse ? shade(ColorIndex{0}) : color;
      // The part of this cell inside the rectangle: in the example above, column 1 draws its
      // pixels 2 to 7 and column 2 its pixels 0 and 1.
      int x0 = std::max(0, r.x - col * kCellW), x1 = std::min(kCellW, r.x + r.w - col * kCellW);
      Pixel* cell = out + row * kCellH * kScreenW + col * kCellW;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          bool on = g.at(gx0 + x, y);
          if (on)
            cell[y * kScreenW + x] = ink;
          else if (reverse)
            cell[y * kScreenW + x] = color;
        }
      }
    }
  }
}

// Only what lies on the screen.
Rect onScreen(Rect r) {
  // A rectangle from x = -10, 30 wide, becomes one from 0, 20 wide; one wholly outside comes back
  // empty.
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, kScreenW), y1 = std::min(r.y + r.h, kScreenH);
  return x1 <= x0 || y1 <= y0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void Machine::drawEllipse(Point centre, double rx, double ry, bool whole, float start, float end,
                          ColorIndex c) {
  // The arc is stored first, because the drawing refers to it by its index, the last one in arcs_.
  arcs_.push_back({rx, ry, start, end, whole});
  draw(Drawing::Kind::Ellipse, centre, {}, static_cast<std::uint32_t>(arcs_.size() - 1), c,
       DrawMode::Plain);
}

void Machine::drawText(Point at, const Sjis& text, float sx, float sy, ColorIndex c) {
  texts_.push_back(text);
  draw(Drawing::Kind::Text, at, {sx, sy}, static_cast<std::uint32_t>(texts_.size() - 1), c,
       DrawMode::Plain);
}

// Drawings not yet plotted are dropped, since the clear would wipe them anyway; the plane itself
// is cleared at the next settle().
void Machine::clearGraphics() {
  waiting_.clear();
  arcs_.clear();
  texts_.clear();
  cleared_ = true;
}

// Const, because the composing methods that need it are: the plane and the queues change here, but
// not the picture they stand for.
void Machine::settle() const {
  // The clear comes first: whatever is in the queue was drawn after it.
  if (cleared_) gfx_.clear();
  cleared_ = false;
  for (const Drawing& d : waiting_) {
    switch (d.kind) {
      case Drawing::Kind::Line:
        raster::line(gfx_, d.a, d.b, d.c, d.mode);
        break;
      case Drawing::Kind::Box:
        raster::box(gfx_, d.a, d.b, d.c, d.mode);
        break;
      case Drawing::Kind::Ellipse:
        raster::ellipse(gfx_, d.a, arcs_[d.more].rx, arcs_[d.more].ry, arcs_[d.more].whole,
                        arcs_[d.more].start, arcs_[d.more].end, d.c);
        break;
      case Drawing::Kind::Text:
        raster::text(gfx_, d.a, texts_[d.more], d.b.x, d.b.y, d.c);
        break;
    }
  }
  waiting_.clear();
  arcs_.clear();
  texts_.clear();
}

void Machine::compose(std::uint32_t* out, Rect r) const {
  compose(out, palette_, r);
}

// Pixels of `out` outside `r` are not written, so a caller composing only the changes must keep
// its buffer from frame to frame.
void Machine::compose(std::uint32_t* out, const std::array<std::uint32_t, 16>& pixels,
                      Rect r) const {
  r = onScreen(r);
  if (r.empty()) return;
  settle();
  composeWith(
      gfx_, text_, out, [&pixels](ColorIndex c) { return pixels[c & 15]; }, r);
}

void Machine::composeIndexed(ColorIndex* out, Rect r) const {
  r = onScreen(r);
  if (r.empty()) return;
  settle();
  composeWith(
      gfx_, text_, out, [](ColorIndex c) { return c; }, r);
}

Rect Machine::changedSinceShown() const {
  // The plane records a write only when it is plotted, so waiting drawings would be missing from
  // the area.
  settle();
  return wholeChanged_ ? kWholeScreen : onScreen(unite(gfx_.written(), text_.written()));
}

void Machine::frameShown() {
  wholeChanged_ = false;
  // Drawings plotted after the record is emptied would count as changes of the next frame.
  settle();
  gfx_.forgetWrites();
  text_.forgetWrites();
}

void composeIndexed(const Framebuffer& gfx, const TextPlane& text, ColorIndex* out, Rect r) {
  r = onScreen(r);
  if (r.empty()) return;
  composeWith(
      gfx, text, out, [](ColorIndex c) { return c; }, r);
}

void Machine::press(Key k, char ch) {
  switch (k) {
    case Key::Enter:
      keys_.emplace_back(keytext::kEnter);
      break;
    case Key::Right:
      keys_.emplace_back(keytext::kRight);
      break;
    case Key::Left:
      keys_.emplace_back(keytext::kLeft);
      break;
    case Key::Up:
      keys_.emplace_back(keytext::kUp);
      break;
    case Key::Down:
      keys_.emplace_back(keytext::kDown);
      break;
    case Key::Char:
      // Where char is signed, the cast keeps a code such as 0xB1 at 177 rather than -79.
      keys_.push_back(chr(static_cast<unsigned char>(ch)));
      break;
    case Key::Space:
      // Space stands in for F6 only while F6 is live; otherwise the press is dropped.
      if (live_.has(LiveKey::F6)) press(Key::F6);
      break;
    case Key::Escape:
      if (live_.has(LiveKey::F10)) press(Key::F10);
      break;
    default: {
      // Any key without a case above is taken for a function key and must be F1 to F10: F3 gives
      // 3.
      int n = static_cast<int>(k) - static_cast<int>(Key::F1) + 1;
      const Sjis& t = fkeys_.text(n);
      // An assigned text is typed as its characters; an unassigned key gives nothing.
      for (std::size_t i = 0; i < t.size(); i += charBytes(t, i))
        keys_.push_back(t.substr(i, charBytes(t, i)));
    }
  }
}

}  // namespace kt
