// Sines and cosines of the angles the rims are turned to, in the order a lesson asks for them:
// a lesson run again with the same figure and settings asks for the same angles in the same
// order, and finds each where the one before left it, the next in line. Each value is the one
// std::sin and std::cos give, bit for bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kt {

class AngleMemo {
 public:
  struct SinCos {
    double sin, cos;
  };

  // A lesson begins: its angles are matched from the first one on.
  void rewind() { next_ = 0; }

  SinCos at(double h) {
    // Bit for bit, so that -0 and +0 (whose sines differ) are two angles.
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    if (next_ < seen_.size() && seen_[next_].bits == bits) return seen_[next_++].value;
    return learn(h, bits);
  }

 private:
  [[gnu::noinline]] SinCos learn(double h, std::uint64_t bits) {
    SinCos value{std::sin(h), std::cos(h)};
    // This lesson goes its own way from here: what the one before asked for next is forgotten.
    if (next_ < kMost) {
      seen_.resize(next_);
      seen_.push_back({bits, value});
      ++next_;
    }
    return value;
  }

  // Far more than any lesson asks for; a lesson that asks for more computes the rest.
  static constexpr std::size_t kMost = std::size_t{1} << 16;
  struct Seen {
    std::uint64_t bits;
    SinCos value;
  };
  std::vector<Seen> seen_;
  std::size_t next_ = 0;
};

}  // namespace kt
