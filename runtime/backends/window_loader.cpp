// Opens the window through the module beside the program (runtime/backends/window_module.h).
#include <dlfcn.h>

#include "runtime/backends/window.h"
#include "runtime/backends/window_module.h"
#include "sys/own_module.h"

namespace kt {

// Not exported with the rest of the program: the module has a function of this name, its own.
__attribute__((visibility("hidden"))) std::unique_ptr<Backend> makeWindowBackend(
    const WindowSettings& settings, std::string& error) {
  std::string why;
  void* module = openOwnModule(kWindowModuleName, why);
  if (!module) {
    error = "cannot open a window: " + why;
    return nullptr;
  }
  auto open = reinterpret_cast<OpenWindowFn>(dlsym(module, kWindowModuleEntry));
  if (!open) {
    error = std::string("cannot open a window: ") + kWindowModuleName + " has no window in it";
    return nullptr;
  }
  return std::unique_ptr<Backend>(open(&settings, &error));
}

}  // namespace kt
