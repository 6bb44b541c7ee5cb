// Stands in for the window backend in builds without SDL2.
#include "runtime/backends/window.h"

namespace kt {

std::unique_ptr<Backend> makeWindowBackend(const WindowSettings&, std::string& error) {
  error = "this build has no window; run with --headless";
  return nullptr;
}

}  // namespace kt
