// A key script read from a file or standard input, for scripts longer than a command line.
#pragma once

#include <string>

namespace kt {

// False, with the reason, when the file cannot be read or is unreasonably large.
bool readKeysFile(const std::string& path, std::string& script, std::string& error);

}  // namespace kt
