// Where the program finds the window backend: a module beside the program, loaded when a
// window is first asked for.
#pragma once

#include <string>

#include "runtime/backend.h"
#include "runtime/backends/window.h"

namespace kt {

constexpr char kWindowModuleName[] = "kaitentai-window.so";
constexpr char kWindowModuleEntry[] = "kt_open_window";
// The entry's type: a new backend, or null with a reason.
using OpenWindowFn = Backend* (*)(const WindowSettings*, std::string*);

}  // namespace kt
