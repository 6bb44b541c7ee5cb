#include "runtime/backends/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/backends/sdl/guide_line.h"
#include "runtime/backends/sdl/guide_room.h"
#include "runtime/backends/sdl/keymap.h"
#include "runtime/backends/sdl/window_place.h"
#include "runtime/guidance.h"
#include "runtime/machine.h"
#include "runtime/picture_fit.h"
#include "runtime/stop.h"
#include "sys/messages.h"

namespace kt {

namespace {

constexpr char kTitle[] = "回転体シミュレーション";
// The window opens on the first display, and is paced by its refresh.
constexpr int kDisplay = 0;
std::string pixelSize(int scale) {
  return std::to_string(kScreenW * scale) + "x" + std::to_string(kScreenH * scale);
}

std::int64_t steadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isEnter(SDL_Keycode k) {
  return k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  if (!b->create(settings, error)) return nullptr;
  return b;
}

SdlBackend::SdlBackend() : startNs_(steadyNs()) {}

SdlBackend::~SdlBackend() {
  beeper_.reset();
  if (guideTexture_) SDL_DestroyTexture(guideTexture_);
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::int64_t SdlBackend::nowNs() const {
  return steadyNs() - startNs_;
}

bool SdlBackend::create(const WindowSettings& settings, std::string& error) {
  if (!startVideo(error) || !openWindow(settings, error)) return false;
  learnPacing();
  beeper_ = std::make_unique<Beeper>();
  SDL_ShowWindow(window_);
  // Keys come raw: no input method composes text in between.
  SDL_StopTextInput();
  return true;
}

bool SdlBackend::startVideo(std::string& error) {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
#if !defined(__APPLE__)
  // The picture is small and changes a few lines at a time: SDL's own renderer into the
  // window's frame buffer shows it without loading a graphics driver, which would cost tens
  // of megabytes and a tenth of a second at start. The compositor of a desktop keeps it free
  // of tearing. SDL_RENDER_DRIVER in the environment still picks another renderer. (On a Mac
  // only the graphics driver draws at the full density of the display.)
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
  // A full-screen lesson stays on screen when the teacher switches to another window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = say(Msg::CannotOpenWindow, {SDL_GetError()});
    return false;
  }
  // When the display cannot be reached SDL falls back to drivers that show nothing, and
  // SDL_VIDEODRIVER can name them too: a program running unseen would only look hung.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
      SDL_strcmp(driver, "evdev") == 0) {
    error = say(Msg::NoDesktop);
    SDL_Quit();
    return false;
  }
  // Only keys and the window itself matter; anything else would just wake an idle program.
  for (Uint32 t : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                   SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_FINGERDOWN, SDL_FINGERUP,
                   SDL_FINGERMOTION, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED})
    SDL_EventState(t, SDL_IGNORE);
  return true;
}

bool SdlBackend::openWindow(const WindowSettings& settings, std::string& error) {
  // The window is made at its size and place: a window manager may place it for good on
  // its first size, and a window that grows after it is shown is seen to jump.
  SDL_Rect usable{0, 0, kScreenW + kFrameW, kScreenH + kFrameH};
  SDL_GetDisplayUsableBounds(kDisplay, &usable);
  WindowPlace place = placeWindow({usable.x, usable.y, usable.w, usable.h}, settings.scale);
  forcedScale_ = settings.scale;
  if (settings.scale > place.scale)
    std::fprintf(
        stderr, "kaitentai: %s\n",
        say(Msg::ScaleDoesNotFit, {std::to_string(settings.scale), pixelSize(settings.scale),
                                   std::to_string(usable.w) + "x" + std::to_string(usable.h),
                                   std::to_string(place.scale)})
            .c_str());
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    error = say(Msg::CannotOpenWindow, {SDL_GetError()});
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) texture_ = newTexture();
  if (!texture_) {
    error = say(Msg::CannotDrawInWindow, {SDL_GetError()});
    return false;
  }
  fitDensity(settings.scale, place.scale, usable);
  return true;
}

void SdlBackend::fitDensity(int scale, int placedScale, const SDL_Rect& usable) {
  // On a high-density display a desktop point is several pixels, and --scale counts pixels,
  // so that the picture stays sharp: only there does the window change size before it shows.
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  double density = winW > 0 && outW > 0 ? static_cast<double>(outW) / winW : 1.0;
  auto points = [&](int pixels) { return static_cast<int>(std::ceil(pixels / density)); };
  SDL_SetWindowMinimumSize(window_, points(kScreenW), points(kScreenH));
  if (density != 1.0 && placedScale > 0) {
    int s = std::max(1, std::min({scale, static_cast<int>(usable.w * density) / kScreenW,
                                  static_cast<int>((usable.h - kFrameH) * density) / kScreenH}));
    SDL_SetWindowSize(window_, points(kScreenW * s), points(kScreenH * s));
  }
}

void SdlBackend::learnPacing() {
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(kDisplay, &mode) == 0 && mode.refresh_rate > 0)
    frameNs_ = 1'000'000'000LL / mode.refresh_rate;
  SDL_RendererInfo info{};
  keepsFrame_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                SDL_strcmp(info.name, "software") == 0;
  // A renderer that waits for the display's refresh paces the frames itself; asking a little
  // early only makes sure no refresh is missed.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC))
    frameNs_ = frameNs_ * 3 / 4;
}

SDL_Texture* SdlBackend::newTexture() {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenW, kScreenH);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

void SdlBackend::closed() {
  SDL_HideWindow(window_);
  throw RunStopped{RunStopped::Reason::WindowClosed};
}

void SdlBackend::toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = frameLost_ = true;
}

void SdlBackend::handle(const SDL_Event& e, Machine& m) {
  switch (e.type) {
    case SDL_QUIT:
      closed();
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed();
        // The desktop needs the picture again; a kept frame still holds it.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_ = true;
          break;
        // A new size: the frame is new too.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = frameLost_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The graphics device was lost, and every texture with it.
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = nullptr;
      if (guideTexture_) SDL_DestroyTexture(guideTexture_);
      guideTexture_ = nullptr;
      [[fallthrough]];
    case SDL_RENDER_TARGETS_RESET:
      // The picture held by the renderer is gone: upload it again.
      textureStale_ = scaledStale_ = kWholeScreen;
      redraw_ = frameLost_ = true;
      break;
    case SDL_KEYDOWN:
      if (isEnter(e.key.keysym.sym) && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) toggleFullscreen();
      } else if (auto k = mapKey(e.key.keysym)) {
        m.press(k->key, k->ch);
      }
      break;
    default:
      break;
  }
}

void SdlBackend::situation(const Situation& s) {
  std::string title = kTitle;
  std::string next = guidance(s);
  if (next != guide_) {
    guide_ = next;
    if (guideTexture_) SDL_DestroyTexture(guideTexture_);
    guideTexture_ = nullptr;
    guideStale_ = redraw_ = true;
  }
  if (!next.empty()) title += " ― " + next;
  if (title == title_) return;
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

std::uint64_t SdlBackend::takeEvents(Machine& m, EventsAt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, m);
  return kNoDeadline;
}

void SdlBackend::present(const Machine& m) {
  // pixels_ follows the picture where it changed; each texture takes what changed since it
  // was last drawn from.
  Rect changed = m.changedSinceShown();
  m.compose(pixels_.data(), changed);
  textureStale_ = unite(textureStale_, changed);
  scaledStale_ = unite(scaledStale_, changed);
  int w = kScreenW, h = kScreenH;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  PictureRect r = placePicture(w, h, forcedScale_ > 0 ? Fit::WholeOnly : Fit::Smooth);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  bool sharp = r.w != kScreenW * r.wholeScale && readySharp(r);
  // The software renderer keeps what it drew: the bars beside the picture, and the picture
  // where it did not change, need drawing only when the frame was lost.
  if (frameLost_ || !keepsFrame_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The bands drawn into the frame went with it.
    if (keepsFrame_) scaledStale_ = kWholeScreen;
  }
  if (sharp) {
    drawSharp(r);
    // Back at a whole scale (a window made smaller), the picture is uploaded anew: meanwhile
    // a full-screen lesson does without the megabyte.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  } else {
    if (!texture_) {
      texture_ = newTexture();
      textureStale_ = kWholeScreen;
    }
    if (!texture_) return;
    if (!textureStale_.empty()) {
      const Rect& t = textureStale_;
      SDL_Rect at{t.x, t.y, t.w, t.h};
      SDL_UpdateTexture(texture_, &at, pixels_.data() + t.y * kScreenW + t.x, PixelBuffer::pitch());
      textureStale_ = {};
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  if (guideStale_ || frameLost_ || !keepsFrame_) drawGuide(r, w, h);
  SDL_RenderPresent(renderer_);
  redraw_ = frameLost_ = false;
  ++frames_;
  lastFrameMs_ = static_cast<double>(nowNs()) / 1e6;
  if (!firstFrameMs_) firstFrameMs_ = lastFrameMs_;
}

void SdlBackend::drawGuide(const PictureRect& picture, int areaW, int areaH) {
  guideStale_ = false;
  // The old line goes with the room it was in; the picture is left alone.
  int top = picture.y + picture.h;
  if (keepsFrame_ && top < areaH) {
    SDL_Rect room{0, top, areaW, areaH - top};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &room);
  }
  if (guide_.empty() || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
  if (!guideTexture_) {
    GuideLine line = drawGuideLine(guide_, 0xFFDDDDDD);
    guideColumns_ = line.columns;
    if (line.columns == 0) return;
    guideTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                      line.columns * 8, 16);
    if (!guideTexture_) return;
    SDL_SetTextureScaleMode(guideTexture_, SDL_ScaleModeNearest);
    SDL_UpdateTexture(guideTexture_, nullptr, line.pixels.data(),
                      line.columns * 8 * static_cast<int>(sizeof(std::uint32_t)));
  }
  auto at = placeGuide(picture, areaW, areaH, guideColumns_);
  if (!at) return;
  SDL_Rect dst{at->x, at->y, at->w, at->h};
  SDL_RenderCopy(renderer_, guideTexture_, nullptr, &dst);
}

bool SdlBackend::readySharp(const PictureRect& r) {
  if (scaled_ && scaler_.width() == r.w && scaler_.height() == r.h && scaledFactor_ == r.wholeScale)
    return true;
  if (scaled_) SDL_DestroyTexture(scaled_);
  // Where the frame is kept, bands of the picture go straight into it; otherwise the whole
  // scaled picture is kept in a texture, to be drawn again at every frame.
  int rows = keepsFrame_ ? std::min(kBandRows, r.h) : r.h;
  scaled_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, r.w, rows);
  if (!scaled_) return false;
  SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeNearest);
  scaler_.resize(r.w, r.h, r.wholeScale);
  scaledFactor_ = r.wholeScale;
  scaledStale_ = kWholeScreen;
  return true;
}

void SdlBackend::drawSharp(const PictureRect& r) {
  Rect to = scaler_.covering(scaledStale_);
  scaledStale_ = {};
  // Scales the screen rectangle `part` into the texture at (x, y).
  auto scale = [&](Rect part, int x, int y) {
    SDL_Rect at{x, y, part.w, part.h};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_, &at, &out, &pitch) != 0) return false;
    scaler_.scale(pixels_.data(), part, static_cast<std::uint32_t*>(out),
                  pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(scaled_);
    return true;
  };
  if (!keepsFrame_) {
    if (!to.empty()) scale(to, to.x, to.y);
    SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, scaled_, nullptr, &dst);
    return;
  }
  for (int y = to.y; y < to.y + to.h; y += kBandRows) {
    Rect band{to.x, y, to.w, std::min(kBandRows, to.y + to.h - y)};
    if (!scale(band, 0, 0)) return;
    SDL_Rect from{0, 0, band.w, band.h}, at{r.x + band.x, r.y + band.y, band.w, band.h};
    SDL_RenderCopy(renderer_, scaled_, &from, &at);
  }
}

void SdlBackend::pause(Machine& m, std::int64_t ns) {
  // One sleep on the event queue, woken early only by an event. SDL counts whole
  // milliseconds: rounded up, the sleep ends at most one late, which the schedule takes back at
  // the next delay, rather than a second wake-up for the fraction.
  for (;;) {
    std::int64_t left = ns - nowNs();
    if (left <= 0) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>((left + 999'999) / 1'000'000))) {
      handle(e, m);
      takeEvents(m, EventsAt::Tick);
    }
  }
}

void SdlBackend::waitForEvents(Machine& m) {
  if (!firstIdleFrameMs_) firstIdleFrameMs_ = lastFrameMs_;
  if (onIdle) {
    onIdle(m);
    if (m.keysWaiting()) return;
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, 1000)) {
    handle(e, m);
    takeEvents(m, EventsAt::Idle);
  }
}

void SdlBackend::beep() {
  beeper_->beep();
}

}  // namespace kt
