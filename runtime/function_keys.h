// Texts assigned to the function keys.
#pragma once

#include <array>

#include "runtime/types.h"

namespace kt {

// Keeps one Shift-JIS text for each key number from 1 to 10; assign() ignores other numbers, and
// text() must be given one in that range.
class FunctionKeys {
 public:
  static constexpr int kCount = 10;
  void assign(int n, const Sjis& text) {
    if (n >= 1 && n <= kCount) texts_[static_cast<std::size_t>(n - 1)] = text;
  }
  const Sjis& text(int n) const { return texts_[static_cast<std::size_t>(n - 1)]; }

 private:
  std::array<Sjis, kCount> texts_;
};

}  // namespace kt
