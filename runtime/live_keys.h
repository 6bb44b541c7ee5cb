// The keys that do something now: the program says so wherever what it waits for changes, so
// that a page can mark them on its own row of keys. Not part of the picture or the trace.
#pragma once

#include <cstdint>

namespace kt {

// Bit numbers, as web/page.js counts them too.
enum class LiveKey : int {
  Enter = 0,
  Up,
  Down,
  Left,
  Right,
  F6,
  F10,
  Digit1,  // Digit1 + k - 1 is the digit k, 1 to 9
};

class LiveKeys {
 public:
  constexpr LiveKeys() = default;
  constexpr LiveKeys(LiveKey k) : bits_(bit(k)) {}  // implicit: a key is a set of one

  // The digit key d, 1 to 9; nothing for any other d.
  static constexpr LiveKeys digit(int d) {
    return d >= 1 && d <= 9 ? fromBits(bit(LiveKey::Digit1) << (d - 1)) : LiveKeys();
  }

  constexpr LiveKeys operator|(LiveKeys o) const { return fromBits(bits_ | o.bits_); }
  constexpr bool has(LiveKey k) const { return (bits_ & bit(k)) != 0; }
  constexpr bool hasDigit(int d) const { return (bits_ & digit(d).bits_) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr std::uint32_t bits() const { return bits_; }
  constexpr bool operator==(LiveKeys o) const { return bits_ == o.bits_; }
  constexpr bool operator!=(LiveKeys o) const { return bits_ != o.bits_; }

 private:
  static constexpr std::uint32_t bit(LiveKey k) { return 1u << static_cast<int>(k); }
  static constexpr LiveKeys fromBits(std::uint32_t b) {
    LiveKeys s;
    s.bits_ = b;
    return s;
  }
  std::uint32_t bits_ = 0;
};

constexpr LiveKeys operator|(LiveKey a, LiveKey b) {
  return LiveKeys(a) | LiveKeys(b);
}

}  // namespace kt
