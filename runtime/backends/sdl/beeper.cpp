#include "runtime/backends/sdl/beeper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#endif

#include "runtime/backends/sdl/quiet_alsa.h"

namespace kt {

namespace {

constexpr int kRate = 48000;
constexpr double kPitchHz = 2000;
constexpr double kLengthS = 0.1;
constexpr double kFadeS = 0.004;  // soft edges, so the tone starts and stops without a click
// The device still holds the queue's last buffer for a while after the queue runs dry, and a
// pupil's keys that beep come in bursts.
constexpr auto kLinger = std::chrono::seconds(1);

std::vector<std::int16_t> makeTone() {
  const double pi = std::acos(-1.0);
  auto n = static_cast<std::size_t>(kRate * kLengthS);
  std::vector<std::int16_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double edge = std::min({1.0, t / kFadeS, (kLengthS - t) / kFadeS});
    out[i] = static_cast<std::int16_t>(8000 * edge * std::sin(2 * pi * kPitchHz * t));
  }
  return out;
}

SDL_AudioDeviceID openDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

Beeper::~Beeper() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void Beeper::beep() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (noSound_) return;
    ++asked_;
    if (!thread_.joinable()) thread_ = std::thread(&Beeper::run, this);
  }
  wake_.notify_one();
}

void Beeper::run() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), "kt-beep");
#endif
  quietAlsa();
  const std::vector<std::int16_t> tone = makeTone();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || asked_ > 0; });
    if (stop_) return;
    sound(tone, lock);
  }
}

void Beeper::sound(const std::vector<std::int16_t>& tone, std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  bool up = SDL_AudioInit(nullptr) == 0;
  SDL_AudioDeviceID dev = up ? openDevice() : 0;
  lock.lock();
  if (!up) {
    noSound_ = true;
    asked_ = 0;
    return;
  }
  const Uint32 bytes = static_cast<Uint32>(tone.size() * sizeof tone[0]);
  auto last = std::chrono::steady_clock::now();
  while (!stop_) {
    if (asked_ > 0) {
      asked_ = 0;
      last = std::chrono::steady_clock::now();
      // Beeps in quick succession do not pile up into a long tone.
      if (dev != 0 && SDL_GetQueuedAudioSize(dev) <= bytes / 2) {
        SDL_QueueAudio(dev, tone.data(), bytes);
        SDL_PauseAudioDevice(dev, 0);
      }
    }
    if (!wake_.wait_until(lock, last + kLinger, [this] { return stop_ || asked_ > 0; })) break;
  }
  // Beeps asked for from here on start the next run.
  lock.unlock();
  if (dev != 0) SDL_CloseAudioDevice(dev);
  SDL_AudioQuit();
  lock.lock();
}

}  // namespace kt
