// Stands in for the window backend in builds without SDL2.
#include "runtime/backends/window.h"
#include "sys/messages.h"

namespace kt {

std::unique_ptr<Backend> makeWindowBackend(const WindowSettings&, std::string& error) {
  error = say(Msg::NoWindowInBuild);
  return nullptr;
}

}  // namespace kt
