/*
 * Opens the SDL backend, calling quietWayland() first and endOnLostDisplay() only on success; a
 * failed open returns null to the caller.
 */
#include "screen/backends/sdl/lost_display.h"
#include "screen/backends/sdl/quiet_alsa.h"
#include "screen/backends/sdl/sdl_backend.h"
#include "screen/backends/window.h"

namespace kt {

std::unique_ptr<Backend> makeWindowBackend(const WindowSettings& settings, std::string& error) {
  quietWayland();
  auto backend = SdlBackend::open(settings, error);
  if (backend) endOnLostDisplay();
  return backend;
}

}  // namespace kt
