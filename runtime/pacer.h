// Keeps delay passes on a fixed schedule of real time, so a delay of n passes lasts the same
// on every machine, against a clock the backend reads. The schedule runs on across drawing,
// which therefore shortens the delay after it instead of lengthening the whole run; further
// behind than the allowed lag (a stall, a hidden browser tab), the lost time is given up
// rather than made good in a burst.
#pragma once

#include <cstdint>

namespace kt {

class Pacer {
 public:
  static constexpr std::int64_t kPassNs = 2000;

  explicit constexpr Pacer(std::int64_t maxLagNs) : maxLagNs_(maxLagNs) {}

  // The schedule starts afresh: pass `total` is due at nowNs.
  void restart(std::int64_t nowNs, std::uint64_t total) {
    anchorNs_ = nowNs;
    anchorPasses_ = total;
    anchored_ = true;
  }

  // When pass `total` is due; a schedule not yet started, or too far behind, restarts at nowNs.
  std::int64_t dueNs(std::int64_t nowNs, std::uint64_t total) {
    if (!anchored_ || nowNs - scheduled(total) > maxLagNs_) restart(nowNs, total);
    return scheduled(total);
  }

 private:
  std::int64_t scheduled(std::uint64_t total) const {
    return anchorNs_ + static_cast<std::int64_t>(total - anchorPasses_) * kPassNs;
  }

  std::int64_t maxLagNs_;
  bool anchored_ = false;
  std::int64_t anchorNs_ = 0;
  std::uint64_t anchorPasses_ = 0;
};

}  // namespace kt
