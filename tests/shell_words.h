// A word for std::system's shell: the clone may sit under a path with spaces or quotes.
#pragma once

#include <string>

namespace kt {

inline std::string shellWord(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace kt
