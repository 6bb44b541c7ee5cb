// The browser page: frames go to a canvas, keys come from the page, time from the page's
// clock. The program's loops run unchanged; the backend yields to the browser whenever time
// is to pass, after every frame, and while the program waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/backend.h"
#include "runtime/backends/web/page.h"

namespace kt {

class WebBackend : public Backend {
 public:
  WebBackend();

  std::int64_t nowNs() const override;
  void pause(std::int64_t ns) override;
  std::uint64_t takeEvents(Machine& m, EventsAt at) override;
  void waitForEvents(Machine& m) override;
  void present(const Machine& m) override;
  // A hidden tab or a long frame is forgiven rather than raced through.
  std::int64_t maxLagNs() const override { return 250'000'000; }
  // A yield to the page costs a few milliseconds: look at the clock every 4 ms of passes.
  std::uint64_t passesPerCheck() const override { return 2000; }
  void beep() override { page::beep(); }
  void liveKeys(LiveKeys k) override { page::liveKeys(k.bits()); }
  void situation(const Situation& s) override;
  std::optional<double> clockMs() const override { return page::nowMs() - startMs_; }

 private:
  void sendTextRows(const Machine& m);
  double startMs_;
  bool painted_ = true;  // the page has had its turn since the last frame
  std::vector<std::uint32_t> rgb_;
  std::vector<std::uint8_t> rgba_;
  std::string guidance_, scene_, textRows_;
  int kind_ = -1;
};

}  // namespace kt
