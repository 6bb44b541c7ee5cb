// The beep: a short tone queued to the sound device by a thread of its own, so that sounding
// it never holds up the program. Without a sound device it stays silent.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kt {

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void beep();

 private:
  // The sound system is brought up for a run of beeps and shut down once they have played:
  // while it is up, SDL's sound back-ends keep threads that wake ten or more times a second,
  // through every sweep and every wait for a key. Starting it can take a tenth of a second,
  // which only this thread waits for.
  void run();
  // One run of beeps, from the first until a second passes without one.
  void sound(const std::vector<std::int16_t>& tone, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  int asked_ = 0;
  bool stop_ = false;
  bool noSound_ = false;  // no sound driver at all: nothing to try again
  std::thread thread_;
};

}  // namespace kt
