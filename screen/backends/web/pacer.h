// Keeps delay passes to about 2 µs of real time each, against a clock the caller reads.
// Time lost where the program could not run (a hidden tab, a long frame) is forgiven rather
// than raced through, so a sweep never jumps ahead after a stall.
#pragma once

#include <cstdint>

namespace kt {

class Pacer {
 public:
  static constexpr double kMsPerPass = 0.002;
  // Further behind than this, the pacer starts counting afresh.
  static constexpr double kMaxLagMs = 250;

  // Counts from `passes` reached at `nowMs`.
  void restart(std::uint64_t passes, double nowMs) {
    passes0_ = passes;
    ms0_ = nowMs;
  }

  // How long to wait before `passes` may be reached; 0 when that time has come.
  double waitMs(std::uint64_t passes, double nowMs) {
    double due = ms0_ + static_cast<double>(passes - passes0_) * kMsPerPass;
    if (due < nowMs - kMaxLagMs) restart(passes, nowMs);
    return due > nowMs ? due - nowMs : 0;
  }

 private:
  std::uint64_t passes0_ = 0;
  double ms0_ = 0;
};

}  // namespace kt
