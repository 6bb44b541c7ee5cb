#include "runtime/textplane.h"

#include <algorithm>

#include "runtime/sjis.h"

namespace kt {

void TextPlane::clear() {
  // Only the cells written since the last clear: the program clears the screen far more often
  // than it fills it.
  for (int row = 0; row < kTextRows; ++row) {
    Span& d = dirty_[static_cast<std::size_t>(row)];
    for (int col = d.from; col < d.to; ++col) mut(col, row) = TextCell{};
    d = Span{};
  }
  c0_ = r0_ = 0;
  c1_ = kTextCols - 1;
  r1_ = kTextRows - 1;
}

Rect TextPlane::written() const {
  if (c1_ < c0_) return {};
  return {c0_ * kCellW, r0_ * kCellH, (c1_ - c0_ + 1) * kCellW, (r1_ - r0_ + 1) * kCellH};
}

// Inline and field by field: a cell made whole and then copied is read back before its parts
// have been written, which stalls the processor at every character.
[[gnu::always_inline]] inline void TextPlane::put(int col, int row, TextCell::Kind kind,
                                                  std::uint16_t code, ColorIndex color,
                                                  std::uint8_t attr) {
  // A full-width character's other half may change too.
  c0_ = std::min(c0_, std::max(col - 1, 0));
  c1_ = std::max(c1_, std::min(col + 1, kTextCols - 1));
  r0_ = std::min(r0_, row);
  r1_ = std::max(r1_, row);
  // The same cells as the frame's: this one and a neighbour either side.
  Span& d = dirty_[static_cast<std::size_t>(row)];
  d.from = static_cast<std::uint8_t>(std::min<int>(d.from, std::max(col - 1, 0)));
  d.to = static_cast<std::uint8_t>(std::max<int>(d.to, std::min(col + 2, kTextCols)));
  // Overwriting half of a full-width character blanks its other half.
  TextCell& old = mut(col, row);
  if (old.kind == TextCell::Kind::FullLeft && col + 1 < kTextCols) mut(col + 1, row) = TextCell{};
  if (old.kind == TextCell::Kind::FullRight && col > 0) mut(col - 1, row) = TextCell{};
  old.kind = kind;
  old.code = code;
  old.color = color;
  old.attr = attr;
}

TextPlane::Cursor TextPlane::write(Cursor at, const Sjis& text, ColorIndex color, int attr) {
  int col = at.col, row = at.row;
  auto a = static_cast<std::uint8_t>(attr);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = charBytes(text, i);
    int width = static_cast<int>(n);
    if (col + width > kTextCols) col = 0, ++row;
    if (row >= kTextRows || row < 0 || col < 0) {
      i += n;
      col += width;
      continue;
    }
    auto b0 = static_cast<std::uint8_t>(text[i]);
    if (n == 1) {
      put(col, row, TextCell::Kind::Half, b0, color, a);
    } else {
      auto code = static_cast<std::uint16_t>(b0 << 8 | static_cast<std::uint8_t>(text[i + 1]));
      put(col, row, TextCell::Kind::FullLeft, code, color, a);
      put(col + 1, row, TextCell::Kind::FullRight, code, color, a);
    }
    col += width;
    i += n;
  }
  return {col, row};
}

}  // namespace kt
