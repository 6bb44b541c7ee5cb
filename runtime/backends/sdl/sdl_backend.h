// The desktop window: shows the screen, takes keys, sleeps against the clock and while the
// program waits for a key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/backend.h"
#include "runtime/backends/sdl/beeper.h"
#include "runtime/backends/sdl/pixel_buffer.h"
#include "runtime/backends/sdl/sharp_scaler.h"
#include "runtime/backends/window.h"
#include "runtime/picture_fit.h"

namespace kt {

class SdlBackend : public Backend {
 public:
  // Null, with a reason, when no window can be opened.
  static std::unique_ptr<SdlBackend> open(const WindowSettings& settings, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::int64_t nowNs() const override;
  void pause(Machine& m, std::int64_t ns) override;
  std::uint64_t takeEvents(Machine& m, EventsAt at) override;
  void waitForEvents(Machine& m) override;
  void present(const Machine& m) override;
  bool needsRepaint() const override { return redraw_; }
  std::int64_t refreshNs() const override { return frameNs_; }
  void beep() override;
  // The title bar says what to do next, as the page does beside the picture; in full screen
  // the room below the picture says it, where there is room.
  void situation(const Situation& s) override;
  std::optional<double> clockMs() const override { return static_cast<double>(nowNs()) / 1e6; }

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
  // The steps of create(): SDL's video on a desktop, the window with its renderer at its
  // size and place, its size in points on a high-density display, and the frame timing.
  static bool startVideo(std::string& error);
  bool openWindow(const WindowSettings& settings, std::string& error);
  void fitDensity(int scale, int placedScale, const SDL_Rect& usable);
  void learnPacing();
  void handle(const SDL_Event& e, Machine& m);
  void toggleFullscreen();
  SDL_Texture* newTexture();
  // The sharp path for sizes that are no whole scale: ready for the picture's size (false
  // when no texture can be had), and the part that changed drawn.
  bool readySharp(const PictureRect& r);
  void drawSharp(const PictureRect& r);
  // The guidance line in the room below the picture, in full screen.
  void drawGuide(const PictureRect& picture, int areaW, int areaH);
  [[noreturn]] void closed();

  std::int64_t startNs_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The sharp path: the picture at the window's size, made where it changed, into bands that
  // go into the kept frame, or into a texture of the whole picture where frames are not kept.
  static constexpr int kBandRows = 64;
  SDL_Texture* scaled_ = nullptr;
  SharpScaler scaler_;
  int scaledFactor_ = 0;
  Rect textureStale_ = kWholeScreen, scaledStale_ = kWholeScreen;  // not yet in each texture
  bool keepsFrame_ = false;  // the renderer keeps what it drew from one frame to the next
  std::unique_ptr<Beeper> beeper_;
  PixelBuffer pixels_;
  int forcedScale_ = 0;  // --scale: whole numbers only

  std::int64_t frameNs_ = 16'666'667;  // shortest time between two frames
  bool redraw_ = true;                 // the window needs the picture again (exposed, resized)
  bool frameLost_ = true;              // and what was drawn into the frame is gone (resized)
  std::uint64_t frames_ = 0;
  double lastFrameMs_ = 0;
  std::optional<double> firstFrameMs_, firstIdleFrameMs_;
  std::string title_;
  std::string guide_;                    // the line, plain
  SDL_Texture* guideTexture_ = nullptr;  // the line at scale 1, made when first shown
  int guideColumns_ = 0;
  bool guideStale_ = true;  // the line changed since it was last drawn
};

}  // namespace kt
