#include "runtime/backends/sdl/lost_display.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <string>

#include "sys/messages.h"
#include "sys/signals.h"

namespace kt {

#if defined(__linux__)

namespace {

// Written before it is needed: the handler runs where nothing may be allocated.
std::string& lostLine() {
  static std::string line;
  return line;
}

int onLostDisplay(void*) {
  const std::string& line = lostLine();
  if (write(2, line.data(), line.size()) < 0) {
  }
  exitRemovingTemps(1);
}

}  // namespace

void endOnLostDisplay() {
  // Only if SDL has loaded Xlib: the handler is set in the library it uses. Kept loaded.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  lostLine() = "kaitentai: " + say(Msg::LostDisplay) + "\n";
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
  if (set) set(onLostDisplay);
}

#else

void endOnLostDisplay() {}

#endif

}  // namespace kt
