#include "screen/backends/sdl/sdl_backend.h"
#include "screen/backends/window.h"

namespace kt {

std::unique_ptr<Backend> makeWindowBackend(const WindowSettings& settings, std::string& error) {
  return SdlBackend::open(settings, error);
}

}  // namespace kt
