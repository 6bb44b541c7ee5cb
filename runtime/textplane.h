// The 80x25 text layer: cells of Shift-JIS characters over the graphics.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/types.h"

namespace kt {

struct TextCell {
  enum class Kind : std::uint8_t { Empty, Half, FullLeft, FullRight };
  Kind kind = Kind::Empty;
  std::uint16_t code = 0;  // Shift-JIS code: one byte, or lead<<8|trail on both halves
  ColorIndex color = 7;
  std::uint8_t attr = kAttrNormal;
};

class TextPlane {
 public:
  TextPlane() { clear(); }
  void clear();

  // In pixels, holds every cell written since the last forgetWrites().
  Rect written() const;
  void forgetWrites() {
    c0_ = r0_ = 1 << 20;
    c1_ = r1_ = -1;
  }

  const TextCell& cell(int col, int row) const {
    return cells_[static_cast<std::size_t>(row * kTextCols + col)];
  }

  // Writes text from (col, row) with the given look; characters past the end of a row go on
  // at the start of the next, and what falls below the last row is dropped. Returns the
  // column and row after the text.
  struct Cursor {
    int col;
    int row;
  };
  Cursor write(Cursor at, const Sjis& text, ColorIndex color, int attr);

 private:
  TextCell& mut(int col, int row) {
    return cells_[static_cast<std::size_t>(row * kTextCols + col)];
  }
  void put(int col, int row, TextCell::Kind kind, std::uint16_t code, ColorIndex color,
           std::uint8_t attr);
  std::array<TextCell, kTextCols * kTextRows> cells_;
  int c0_, r0_, c1_, r1_;
  // The cells of each row written since the last clear(), from and to (past the last).
  struct Span {
    std::uint8_t from = kTextCols, to = 0;
  };
  std::array<Span, kTextRows> dirty_{};
};

}  // namespace kt
