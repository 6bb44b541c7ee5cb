// Small value types shared by the run-time and the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kt {

// A text in Shift-JIS (code page 932): one byte per half-width character, two per full-width.
using Sjis = std::string;

constexpr int kScreenW = 640;
constexpr int kScreenH = 400;
constexpr int kTextCols = 80;
constexpr int kTextRows = 25;
constexpr int kCellW = 8;
constexpr int kCellH = 16;

// A point in screen pixels; the program passes single-precision reals.
struct Point {
  float x = 0;
  float y = 0;
};

// A rectangle of pixels: top left and size.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The smallest rectangle holding both.
inline Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  int x1 = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
  int y1 = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
  return {x0, y0, x1 - x0, y1 - y0};
}

constexpr Rect kWholeScreen{0, 0, kScreenW, kScreenH};

// Where (x, y) lies in pixels stored row by row, w to a row; the caller keeps it inside.
inline std::size_t pixelIndex(int x, int y, int w) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}
// How many pixels w x h holds.
inline std::size_t pixelCount(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

// A colour number 0 to 15 of the 16-colour palette.
using ColorIndex = std::uint8_t;

enum class DrawMode : int { Plain = 0, Xor = 4 };

// What a print does after its text: stay on the line, or start a new one.
enum class PrintEnd : int { NewLine = 0, Stay = 2 };

// Text attribute values the program uses.
constexpr int kAttrNormal = 4;
constexpr int kAttrHighlight = 5;

// Raw keys a backend can deliver; the run-time turns them into the texts the program reads.
// Space and Escape stand for F6 and F10 on keyboards without a function row, and only while
// the key they stand for does something: otherwise they give nothing, as they always did.
enum class Key {
  Enter,
  Right,
  Left,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Char,
  Space,
  Escape
};

}  // namespace kt
