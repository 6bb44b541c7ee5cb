// The window backend as a module the program loads only when it opens a window, so that a
// headless run never loads SDL and the display and sound libraries behind it.
#include "runtime/backends/window_module.h"

#include "runtime/backends/window.h"

extern "C" __attribute__((visibility("default"))) kt::Backend* kt_open_window(
    const kt::WindowSettings* settings, std::string* error) {
  return kt::makeWindowBackend(*settings, *error).release();
}
