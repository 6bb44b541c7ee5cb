#include "runtime/backends/sdl/beeper.h"

#include <algorithm>
#include <cmath>

#include "runtime/backends/sdl/quiet_alsa.h"

namespace kt {

namespace {

constexpr int kRate = 48000;
constexpr double kPitchHz = 2000;
constexpr double kLengthS = 0.1;
constexpr double kFadeS = 0.004;  // soft edges, so the tone starts and stops without a click

std::vector<std::int16_t> makeTone() {
  const double pi = std::acos(-1.0);
  int n = static_cast<int>(kRate * kLengthS);
  std::vector<std::int16_t> out(n);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double edge = std::min({1.0, t / kFadeS, (kLengthS - t) / kFadeS});
    out[i] = static_cast<std::int16_t>(8000 * edge * std::sin(2 * pi * kPitchHz * t));
  }
  return out;
}

}  // namespace

void Beeper::prepare() {
  if (tried_) return;
  tried_ = true;
  quietAlsa();
  haveAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (haveAudio_) tone_ = makeTone();
}

bool Beeper::open() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  return dev_ != 0;
}

Beeper::~Beeper() {
  if (dev_ != 0) SDL_CloseAudioDevice(dev_);
  if (haveAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Beeper::beep() {
  prepare();
  if (!haveAudio_ || (dev_ == 0 && !open())) return;
  // Beeps in quick succession do not pile up into a long tone.
  const Uint32 bytes = static_cast<Uint32>(tone_.size() * sizeof tone_[0]);
  if (SDL_GetQueuedAudioSize(dev_) > bytes / 2) return;
  SDL_QueueAudio(dev_, tone_.data(), bytes);
  lastBeepMs_ = SDL_GetTicks();
  SDL_PauseAudioDevice(dev_, 0);
}

bool Beeper::playing() const {
  return dev_ != 0;
}

void Beeper::settle() {
  if (dev_ == 0 || SDL_GetQueuedAudioSize(dev_) > 0) return;
  // The device still holds the queue's last buffer for a while after the queue runs dry.
  if (SDL_GetTicks() - lastBeepMs_ < 500) return;
  SDL_CloseAudioDevice(dev_);
  dev_ = 0;
}

}  // namespace kt
