#include "sys/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace kt {

struct Leftover {
  Leftover* prev = nullptr;
  Leftover* next = nullptr;
  bool folder = false;
  std::string path;
};

namespace {

// Walked by the handlers: changed only while the signals are held, so a handler always finds
// a whole list.
Leftover* leftovers = nullptr;
sig_atomic_t received = 0;  // the first of the signals that ask the window to end
struct sigaction previous[NSIG];
// Only a signal left at its default when the program started is taken: one ignored (nohup, a
// shell's background job) stays ignored, one handled (a profiler's timer) stays handled.
bool takenAtStart[NSIG];
bool startChecked = false;

void removeLeftovers() {
  for (Leftover* e = leftovers; e; e = e->next)
    if (!e->folder) unlink(e->path.c_str());
  for (Leftover* e = leftovers; e; e = e->next)
    if (e->folder) rmdir(e->path.c_str());
}

// The signal's own default then ends the program, so that its parent sees what ended it (a
// shell prints nothing for SIGPIPE, and waits on for a SIGINT its child did not swallow).
void endNow(int sig) {
  removeLeftovers();
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
  raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  _exit(128 + sig);
}

void install(void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  for (int s : endingSignals()) sigaddset(&sa.sa_mask, s);
  if (!startChecked) {
    for (int s : endingSignals()) {
      struct sigaction old;
      takenAtStart[s] = sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_DFL &&
                        !(old.sa_flags & SA_SIGINFO);
    }
    startChecked = true;
  }
  for (int s : endingSignals())
    if (takenAtStart[s]) sigaction(s, &sa, nullptr);
}

void deferred(int sig) {
  if (sig != SIGINT && sig != SIGTERM && sig != SIGHUP) endNow(sig);
  // Two that come at once may be taken by two of the window's threads: one of them is first.
  if (__atomic_exchange_n(&received, sig, __ATOMIC_SEQ_CST) != 0) endNow(sig);
  // The window's own handler knows SIGINT and SIGTERM; a hang-up ends the run the same way.
  int asIf = sig == SIGHUP ? SIGTERM : sig;
  auto h = previous[asIf].sa_handler;
  if (h == SIG_DFL || h == SIG_IGN || (previous[asIf].sa_flags & SA_SIGINFO)) endNow(sig);
  h(asIf);
  // That handler may have put itself back in place of this one.
  install(deferred);
}

Leftover* remember(const std::string& path, bool folder) {
  auto* e = new Leftover{nullptr, nullptr, folder, path};
  SignalsHeld held;
  e->next = leftovers;
  if (leftovers) leftovers->prev = e;
  leftovers = e;
  return e;
}

}  // namespace

Leftover* rememberTemp(const std::string& path) {
  return remember(path, false);
}

Leftover* rememberFolder(const std::string& path) {
  return remember(path, true);
}

void forget(Leftover* e) {
  if (!e) return;
  {
    SignalsHeld held;
    if (e->prev)
      e->prev->next = e->next;
    else
      leftovers = e->next;
    if (e->next) e->next->prev = e->prev;
  }
  delete e;
}

void exitRemovingTemps(int status) {
  removeLeftovers();
  _exit(status);
}

const std::vector<int>& endingSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> s = {SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM,
                          SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO};
#ifdef SIGSTKFLT
    s.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    s.push_back(SIGPWR);
#endif
    for (int r = SIGRTMIN; r <= SIGRTMAX; ++r) s.push_back(r);
    return s;
  }();
  return signals;
}

void endOnSignals() {
  install(endNow);
}

void defaultSignals() {
  install(SIG_DFL);
}

void deferSignals() {
  for (int s : {SIGINT, SIGTERM}) sigaction(s, nullptr, &previous[s]);
  install(deferred);
}

void holdSignalsToTheEnd() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : endingSignals()) sigaddset(&set, s);
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

SignalsHeld::SignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : endingSignals()) sigaddset(&set, s);
  sigprocmask(SIG_BLOCK, &set, &old_);
}

SignalsHeld::~SignalsHeld() {
  sigprocmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace kt
