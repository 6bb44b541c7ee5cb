#include "runtime/machine.h"

#include "runtime/glyphs.h"
#include "runtime/key_texts.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// Writes the picture through `shade`, which turns a colour number into an output pixel.
template <class Pixel, class Shade>
void composeWith(const Framebuffer& gfx, const TextPlane& text, Pixel* out, Shade shade) {
  const auto& px = gfx.pixels();
  for (int i = 0; i < kScreenW * kScreenH; ++i) out[i] = shade(px[i]);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      const TextCell& c = text.cell(col, row);
      if (c.kind == TextCell::Kind::Empty) continue;
      GlyphRef g = c.kind == TextCell::Kind::Half ? glyphSingle(c.code & 0xFF)
                                                  : glyphDouble(c.code >> 8, c.code & 0xFF);
      int gx0 = c.kind == TextCell::Kind::FullRight ? kCellW : 0;
      // Highlighted cells are shown in reverse: the text's colour behind a black glyph.
      bool reverse = c.attr == kAttrHighlight;
      Pixel color = shade(static_cast<ColorIndex>(c.color & 15));
      Pixel ink = reverse ? shade(ColorIndex{0}) : color;
      Pixel* cell = out + row * kCellH * kScreenW + col * kCellW;
      for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW; ++x) {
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

}  // namespace

void composeIndexed(const Framebuffer& gfx, const TextPlane& text, ColorIndex* out) {
  composeWith(gfx, text, out, [](ColorIndex c) { return c; });
}

void Machine::compose(std::uint32_t* out) const {
  composeWith(gfx_, text_, out, [this](ColorIndex c) { return palette_[c]; });
}

void Machine::composeIndexed(ColorIndex* out) const {
  kt::composeIndexed(gfx_, text_, out);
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
      keys_.push_back(chr(static_cast<unsigned char>(ch)));
      break;
    case Key::Space:
      if (live_.has(LiveKey::F6)) press(Key::F6);
      break;
    case Key::Escape:
      if (live_.has(LiveKey::F10)) press(Key::F10);
      break;
    default: {
      int n = static_cast<int>(k) - static_cast<int>(Key::F1) + 1;
      const Sjis& t = fkeys_.text(n);
      // An assigned text is typed as its characters; an unassigned key gives nothing.
      for (std::size_t i = 0; i < t.size(); i += charBytes(t, i))
        keys_.push_back(t.substr(i, charBytes(t, i)));
    }
  }
}

}  // namespace kt
