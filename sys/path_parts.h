// The folder and the last name of a path, as the outputs split them ("a/b" -> "a", "b";
// "b" -> ".", "b"; "/b" -> "/", "b").
#pragma once

#include <string>

namespace kt {

inline std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string baseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace kt
