/*
 * Opens the SDL window with Wayland's log silenced beforehand, and sets the lost-display handler
 * only once SDL has loaded its libraries.
 */
#include "runtime/backends/sdl/lost_display.h"
#include "runtime/backends/sdl/quiet_alsa.h"
#include "runtime/backends/sdl/sdl_backend.h"
#include "runtime/backends/window.h"

namespace kt {

std::unique_ptr<Backend> makeWindowBackend(const WindowSettings& settings, std::string& error) {
  quietWayland();
  auto backend = SdlBackend::open(settings, error);
  if (backend) endOnLostDisplay();
  return backend;
}

}  // namespace kt
