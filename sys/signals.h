// The end of the program by a signal (SIGINT, SIGTERM, SIGHUP) or a lost display: temporary
// output files are removed, old outputs stay as they were, and the exit status says why.
#pragma once

#include <signal.h>

namespace kt {

// Remembers a temporary file to remove should the program be ended; -1 when the table is
// full (the file is then only removed on a normal end). Not for use inside a handler.
int rememberTemp(const char* path);
void forgetTemp(int slot);

// Ends the program at once: removes the remembered files and exits with STATUS.
// Async-signal-safe.
[[noreturn]] void exitRemovingTemps(int status);

// Installs the handlers: each of the three signals removes the temporary files and exits
// with 128 + signal.
void endOnSignals();

// Puts back the system's default handling (before a library installs its own).
void defaultSignals();

// For a run that must end by its own path (the window commits what it traced): a signal is
// recorded and passed to the handler that was there before (the window's, which ends the
// run); a second signal ends the program at once as endOnSignals() does.
void deferSignals();
// The signal that asked the program to end, or 0.
int signalReceived();

// Holds the three signals off while files are being renamed into place.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace kt
