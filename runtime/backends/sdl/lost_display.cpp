#include "runtime/backends/sdl/lost_display.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "sys/signals.h"

namespace kt {

#if defined(__linux__)

namespace {

int onLostDisplay(void*) {
  static const char kLine[] = "kaitentai: lost the connection to the display\n";
  if (write(2, kLine, sizeof kLine - 1) < 0) {
  }
  exitRemovingTemps(1);
}

}  // namespace

void endOnLostDisplay() {
  // Only if SDL has loaded Xlib: the handler is set in the library it uses. Kept loaded.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
  if (set) set(onLostDisplay);
}

#else

void endOnLostDisplay() {}

#endif

}  // namespace kt
