// Why a run stopped. Thrown from inside any run-time call and caught at the top of the
// program, so the end of the program unwinds from wherever it happens.
#pragma once

namespace kt {

struct RunStopped {
  enum class Reason {
    ProgramEnd,    // the program called end()
    WindowClosed,  // the user closed the window
    ScriptDone,    // headless: the key script is used up and the program waits idle
    PassLimit,     // headless: the bound on delay passes was reached
  };
  Reason reason;
};

}  // namespace kt
