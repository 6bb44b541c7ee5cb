// Keeps delay passes on a fixed schedule of real time, so a delay of n passes lasts the same
// on every machine. The schedule runs on across drawing, which therefore shortens the delay
// after it instead of lengthening the whole run; a long stall starts the schedule afresh.
#pragma once

#include <cstdint>

namespace kt {

class Pacer {
 public:
  static constexpr std::int64_t kPassNs = 2000;
  // Passes between two looks at the clock: 2 ms, often enough for keys and frames.
  static constexpr std::uint64_t kChunk = 1000;
  // Further behind than this and the lost time is given up rather than made good in a burst.
  static constexpr std::int64_t kMaxLagNs = 50'000'000;

  struct Step {
    std::int64_t wakeNs;         // sleep until then (nothing to do when already past)
    std::uint64_t nextDeadline;  // the pass count at which to look again
  };

  // The program has waited for a key: the schedule starts afresh from now.
  void restart(std::int64_t nowNs, std::uint64_t total) {
    anchorNs_ = nowNs;
    anchorPasses_ = total;
    anchored_ = true;
  }

  Step at(std::int64_t nowNs, std::uint64_t total) {
    if (!anchored_ || nowNs - dueNs(total) > kMaxLagNs) restart(nowNs, total);
    return {dueNs(total), total + kChunk};
  }

 private:
  std::int64_t dueNs(std::uint64_t total) const {
    return anchorNs_ + static_cast<std::int64_t>(total - anchorPasses_) * kPassNs;
  }

  bool anchored_ = false;
  std::int64_t anchorNs_ = 0;
  std::uint64_t anchorPasses_ = 0;
};

}  // namespace kt
