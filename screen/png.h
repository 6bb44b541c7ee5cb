// Writes what the screen shows (graphics with the text layer over them) as a PNG file.
#pragma once

#include <string>

#include "screen/machine.h"

namespace kt {

// False, with a reason, when the file cannot be written.
bool writePng(const Machine& m, const std::string& path, std::string& error);

}  // namespace kt
