#include "sys/signals.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace kt {

namespace {

// Read by a signal handler, so fixed storage written before a slot is marked used.
constexpr int kSlots = 64;
char tempPaths[kSlots][PATH_MAX];
volatile sig_atomic_t slotUsed[kSlots];
volatile sig_atomic_t received = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3];
// A signal ignored when the program started (nohup, a shell's background job) stays ignored.
bool ignoredAtStart[3];
bool startChecked = false;

void removeTemps() {
  for (int i = 0; i < kSlots; ++i)
    if (slotUsed[i]) unlink(tempPaths[i]);
}

void endNow(int sig) {
  exitRemovingTemps(128 + sig);
}

void install(void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  for (int s : kSignals) sigaddset(&sa.sa_mask, s);
  if (!startChecked) {
    for (int i = 0; i < 3; ++i) {
      struct sigaction old;
      ignoredAtStart[i] = sigaction(kSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
    startChecked = true;
  }
  for (int i = 0; i < 3; ++i)
    if (!ignoredAtStart[i]) sigaction(kSignals[i], &sa, nullptr);
}

void deferred(int sig) {
  if (received) endNow(sig);
  received = sig;
  // The window's own handler knows SIGINT and SIGTERM; a hang-up ends the run the same way.
  int asIf = sig == SIGHUP ? SIGTERM : sig;
  for (int i = 0; i < 3; ++i) {
    if (kSignals[i] != asIf) continue;
    auto h = previous[i].sa_handler;
    if (h == SIG_DFL || h == SIG_IGN || (previous[i].sa_flags & SA_SIGINFO)) endNow(sig);
    h(asIf);
  }
  // That handler may have put itself back in place of this one.
  install(deferred);
}

}  // namespace

int rememberTemp(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slotUsed[i]) continue;
    std::strcpy(tempPaths[i], path);
    slotUsed[i] = 1;
    return i;
  }
  return -1;
}

void forgetTemp(int slot) {
  if (slot >= 0 && slot < kSlots) slotUsed[slot] = 0;
}

void exitRemovingTemps(int status) {
  removeTemps();
  _exit(status);
}

void endOnSignals() {
  install(endNow);
}

void defaultSignals() {
  install(SIG_DFL);
}

void deferSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], nullptr, &previous[i]);
  install(deferred);
}

int signalReceived() {
  return received;
}

SignalsHeld::SignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  sigprocmask(SIG_BLOCK, &set, &old_);
}

SignalsHeld::~SignalsHeld() {
  sigprocmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace kt
