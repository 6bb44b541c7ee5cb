// The beep: a short tone queued to the sound device, so sounding it never waits. Without a
// sound device it stays silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kt {

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  // Opening a sound device can take a tenth of a second: done while the program first waits
  // for a key, so that the first screen is not held up, or else at the first beep.
  void prepare();
  void beep();
  // Stops the device once the tone has played, so an idle program keeps no sound thread busy.
  void settle();
  bool playing() const;

 private:
  bool tried_ = false;
  SDL_AudioDeviceID dev_ = 0;
  bool paused_ = true;
  Uint32 lastBeepMs_ = 0;
  std::vector<std::int16_t> tone_;
};

}  // namespace kt
