// A text file named on the command line (or "-" for standard input), read whole.
#pragma once

#include <string>

#include "sys/messages.h"

namespace kt {

// False, with a line naming OPTION and the reason, when the file cannot be read or is longer
// than MAX_BYTES (TOO_LONG says so in the user's language). A byte-order mark is dropped.
bool readInputFile(const char* option, const std::string& path, std::size_t maxBytes, Msg tooLong,
                   std::string& text, std::string& error);

}  // namespace kt
