// The browser page: frames go to a canvas, keys come from the page, and delay passes are paced
// against the page's clock. The program's loops run unchanged; the backend yields to the
// browser at every frame, while a delay is ahead of time, and while the program waits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/backend.h"
#include "screen/backends/web/page.h"
#include "screen/pacer.h"

namespace kt {

class WebBackend : public Backend {
 public:
  WebBackend();

  void service(Machine& m) override;
  void idle(Machine& m) override;
  std::uint64_t ticksDue(Machine& m, std::uint64_t total) override;
  void beep() override { page::beep(); }
  std::optional<double> clockMs() const override { return page::nowMs() - startMs_; }

 private:
  void yieldToPage(Machine& m, double ms, page::TakenAt at);
  void present(Machine& m, bool force);
  bool takeKeys(Machine& m, page::TakenAt at);

  // A hidden tab or a long frame is forgiven rather than raced through.
  Pacer pacer_{250'000'000};
  bool paceAfresh_ = true;
  double startMs_;
  double nextFrameMs_ = 0;
  std::uint64_t passesAtYield_ = 0;
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  std::vector<std::uint32_t> rgb_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace kt
