// The window backend as the application starts it; built only where SDL2 is available.
#pragma once

#include <memory>
#include <string>

#include "runtime/backend.h"

namespace kt {

struct WindowSettings {
  int scale = 0;  // 0: as large as fits the work area, not kept to whole scales
  bool fullscreen = false;
};

// Null, with a reason, when no window can be opened.
std::unique_ptr<Backend> makeWindowBackend(const WindowSettings& settings, std::string& error);

}  // namespace kt
