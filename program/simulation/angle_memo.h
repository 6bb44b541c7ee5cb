// Sines and cosines of the angles the rims are turned to, remembered: the outline asks again
// for every angle its sweep asked for, two rims ask for the same angle, and every lesson with
// the same settings asks for the same few hundred. Each value is the one std::sin and std::cos
// give, bit for bit; an angle not remembered is computed and kept in place of another.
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

  SinCos at(double h) {
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    // Bit for bit, so that -0 and +0 (whose sines differ) are two angles.
    Slot& s = slots_[(bits * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits)];
    if (s.bits != bits) s = {bits, std::sin(h), std::cos(h)};
    return {s.sin, s.cos};
  }

 private:
  // Room for the angles of the narrowest sweep and its outline several times over.
  static constexpr int kSlotBits = 12;
  struct Slot {
    std::uint64_t bits = 0;  // every slot starts as the angle +0
    double sin = 0, cos = 1;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kSlotBits);
};

}  // namespace kt
