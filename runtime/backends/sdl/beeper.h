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

  // Finding the sound system can take a tenth of a second: done while the program first
  // waits for a key, so that the first screen is not held up, or else at the first beep.
  void prepare();
  void beep();
  // Closes the device once the tone has played: even paused, an open device keeps a sound
  // thread waking dozens of times a second. The next beep opens it again.
  void settle();
  bool playing() const;

 private:
  bool open();
  bool tried_ = false;
  bool haveAudio_ = false;
  SDL_AudioDeviceID dev_ = 0;
  Uint32 lastBeepMs_ = 0;
  std::vector<std::int16_t> tone_;
};

}  // namespace kt
