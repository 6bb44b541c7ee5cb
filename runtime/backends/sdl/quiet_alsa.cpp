/*
 * Replaces the log handlers of ALSA and the Wayland client with functions that do nothing, looked
 * up at run time so that the program starts without either library. Each call has to come before
 * SDL first uses that library, or early messages still reach the terminal.
 */
#include "runtime/backends/sdl/quiet_alsa.h"

#if defined(__linux__)
#include <dlfcn.h>

#include <cstdarg>
#endif

namespace kt {

#if defined(__linux__)

namespace {

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
extern "C" void ignoreWaylandLog(const char*, va_list) {}

}  // namespace

void quietAlsa() {
  // The same library SDL loads, so the handler applies to its calls. Kept loaded on purpose.
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
  if (set) set(ignoreAlsaError);
}

void quietWayland() {
  // Left open, so that SDL's own load gets this same copy with the handler still set.
  void* lib = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  using SetHandler = void (*)(void (*)(const char*, va_list));
  auto set = reinterpret_cast<SetHandler>(dlsym(lib, "wl_log_set_handler_client"));
  if (set) set(ignoreWaylandLog);
}

#else

void quietAlsa() {}
void quietWayland() {}

#endif

}  // namespace kt
