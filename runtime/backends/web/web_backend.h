// The browser page: frames go to a canvas, keys come from the page, time from the page's
// clock. The program's loops run unchanged; the backend yields to the browser whenever time
// is to pass, after every frame, and while the program waits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/backend.h"
#include "runtime/backends/web/page.h"
#include "runtime/palette.h"

namespace kt {

class WebBackend : public Backend {
 public:
  WebBackend();

  std::int64_t nowNs() const override;
  void pause(Machine& m, std::int64_t ns) override;
  void showPresented() override;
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

  // Called when the page asks for the animation: between two delays, or while waiting.
  std::function<void()> onSaveAnimation;

 private:
  void sendTextRows(const Machine& m);
  double startMs_;
  bool painted_ = true;              // the canvas has been painted since the last frame
  std::vector<std::uint32_t> rgba_;  // the picture in the canvas's byte order
  std::array<std::uint32_t, 16> rgbaTable_{};
  Palette rgbaOf_{};  // the palette rgbaTable_ was made from
  std::string guidance_, scene_, textRows_;
  int kind_ = -1;
};

}  // namespace kt
