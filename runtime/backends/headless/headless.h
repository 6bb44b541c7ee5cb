// The in-memory screen: keys from a script, virtual time counted in delay passes, nothing
// shown and nothing waited for.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/backend.h"
#include "runtime/backends/headless/script.h"

namespace kt {

class HeadlessBackend : public Backend {
 public:
  // passLimit: stop the run once this many delay passes have run (0: no limit).
  explicit HeadlessBackend(std::vector<ScriptToken> script, std::uint64_t passLimit = 0);

  // Virtual time: each delay pass lasts its 2 µs, a wait for a timed key jumps to it, and
  // nothing else takes any time.
  std::int64_t nowNs() const override;
  void pause(Machine&, std::int64_t) override {}
  std::uint64_t takeEvents(Machine& m, EventsAt at) override;
  void waitForEvents(Machine& m) override;
  void present(const Machine&) override {}
  bool displays() const override { return false; }
  bool eventsBetweenSteps() const override { return false; }
  void beep() override { ++beeps_; }

  int beeps() const { return beeps_; }
  bool scriptUsedUp() const { return next_ >= script_.size(); }
  // Called each time the program waits idle, before the next token is typed.
  std::function<void(Machine&)> onIdle;

 private:
  void type(Machine& m, std::uint64_t when);
  // The virtual time, in passes, at which the next timed token is due.
  std::uint64_t dueAt() const { return lastTyped_ + *script_[next_].after; }

  const Machine* machine_ = nullptr;  // whose delay passes are the clock, once it has called
  std::vector<ScriptToken> script_;
  std::size_t next_ = 0;
  std::uint64_t passLimit_;
  std::uint64_t jumped_ = 0;     // virtual time skipped while idle
  std::uint64_t lastTyped_ = 0;  // virtual time of the last token typed
  int beeps_ = 0;
};

}  // namespace kt
