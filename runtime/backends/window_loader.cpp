// Opens the window through the module beside the program (runtime/backends/window_module.h).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "runtime/backends/window.h"
#include "runtime/backends/window_module.h"

namespace kt {

namespace {

// The folder of the running program, from the kernel rather than from argv or the
// environment, so nothing outside decides which code is loaded.
std::string programFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string p(path, static_cast<std::size_t>(n));
  std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

}  // namespace

// Not exported with the rest of the program: the module has a function of this name, its own.
__attribute__((visibility("hidden"))) std::unique_ptr<Backend> makeWindowBackend(
    const WindowSettings& settings, std::string& error) {
  std::string folder = programFolder();
  if (folder.empty()) {
    error = "cannot open a window: the program's own folder is not known";
    return nullptr;
  }
  // Kept loaded for the whole run: the backend's code lives in it.
  void* module = dlopen((folder + kWindowModuleName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    error = std::string("cannot open a window: ") + (why ? why : kWindowModuleName);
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
