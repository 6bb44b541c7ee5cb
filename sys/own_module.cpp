#include "sys/own_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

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

void* openOwnModule(const char* name, std::string& why) {
  std::string folder = programFolder();
  if (folder.empty()) {
    why = "the program's own folder is not known";
    return nullptr;
  }
  void* module = dlopen((folder + name).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* said = dlerror();
    why = said ? said : name;
  }
  return module;
}

}  // namespace kt
