// The desktop window: shows the screen, takes keys, paces delay passes against the clock and
// sleeps while the program waits for a key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/backends/sdl/beeper.h"
#include "screen/backends/window.h"
#include "screen/pacer.h"

namespace kt {

class SdlBackend : public Backend {
 public:
  // Null, with a reason, when no window can be opened.
  static std::unique_ptr<SdlBackend> open(const WindowSettings& settings, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void service(Machine& m) override;
  void idle(Machine& m) override;
  std::uint64_t ticksDue(Machine& m, std::uint64_t total) override;
  void beep() override;
  std::optional<double> clockMs() const override { return nowNs() / 1e6; }

  // When the first frame, and the first frame before a wait for a key, reached the screen.
  std::optional<double> firstFrameMs() const { return firstFrameMs_; }
  std::optional<double> firstIdleFrameMs() const { return firstIdleFrameMs_; }
  std::uint64_t framesShown() const { return frames_; }
  // Called while the program waits for a key, once the picture is on the screen: tools drive
  // the window through it (press a key, stop the run).
  std::function<void(Machine&)> onIdle;

 private:
  SdlBackend();
  bool create(const WindowSettings& settings, std::string& error);
  std::int64_t nowNs() const;
  void pollEvents(Machine& m);
  void handle(const SDL_Event& e, Machine& m);
  void presentIfDue(Machine& m, std::int64_t now);
  void present(Machine& m);
  void toggleFullscreen();
  SDL_Texture* newTexture();
  [[noreturn]] void closed();

  std::int64_t startNs_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<Beeper> beeper_;
  std::vector<std::uint32_t> pixels_;

  // Further behind than 50 ms, lost time is given up rather than made good in a burst.
  Pacer pacer_{50'000'000};
  std::int64_t frameNs_ = 16'666'667;  // shortest time between two frames
  std::int64_t nextFrameNs_ = 0;
  std::int64_t nextPollNs_ = 0;
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  std::int64_t unshownSinceNs_ = -1;  // when drawing not yet shown was first seen
  bool redraw_ = true;                // the window needs the picture again (exposed, resized)
  std::uint64_t frames_ = 0;
  double lastFrameMs_ = 0;
  std::optional<double> firstFrameMs_, firstIdleFrameMs_;
};

}  // namespace kt
