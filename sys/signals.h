// The end of the program by a signal or a lost display: the temporary output files and the
// folders this run made are removed, old outputs stay as they were, and the signal that ended
// the program is what its parent sees. Every signal whose default is to end the process is
// covered (a pipe closed under a trace, a file-size limit, a timer), except the faults of the
// program itself (SIGSEGV, SIGABRT, ...), which stay with the sanitizers and the core dump.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace kt {

// A name to remove should the program be ended: a temporary file, or a folder this run made
// (removed once empty, after the files). Any number of them. Not for use inside a handler.
struct Leftover;
Leftover* rememberTemp(const std::string& path);
Leftover* rememberFolder(const std::string& path);
void forget(Leftover* entry);  // null is allowed

// Ends the program at once: removes the remembered names and exits with STATUS.
// Async-signal-safe.
[[noreturn]] void exitRemovingTemps(int status);

// The signals covered.
const std::vector<int>& endingSignals();

// Installs the handlers: each signal removes the remembered names and then ends the program
// by that same signal. A signal ignored when the program started (nohup, a shell's background
// job) stays ignored, and one already handled stays with its handler.
void endOnSignals();

// Puts back the system's default handling (before a library installs its own).
void defaultSignals();

// For a run that must end by its own path (the window, asked to end, writes its outputs as
// when it is closed): SIGINT,
// SIGTERM and SIGHUP are recorded and passed to the handler that was there before for SIGINT
// or SIGTERM (the window's, which ends the run); a second one ends the program at once, as
// every other signal does.
void deferSignals();

// The outputs are about to be put in place: from here to the end of the program no signal
// interrupts it, so that a run whose files changed ends as a run that finished (0), and one
// whose commit failed says so (1), never by a signal. One that comes meanwhile is dropped.
void holdSignalsToTheEnd();

// Holds the signals off while files are being made or renamed into place.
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
