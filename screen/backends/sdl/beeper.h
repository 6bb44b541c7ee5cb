// The beep: a short tone queued to the sound device, so sounding it never waits. Without a
// sound device it stays silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kt {

class Beeper {
 public:
  Beeper();
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void beep();
  // Stops the device once the tone has played, so an idle program keeps no sound thread busy.
  void settle();
  bool playing() const;

 private:
  SDL_AudioDeviceID dev_ = 0;
  bool paused_ = true;
  Uint32 lastBeepMs_ = 0;
  std::vector<std::int16_t> tone_;
};

}  // namespace kt
