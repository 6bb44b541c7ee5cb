// How outside text (a path, a script token) appears in a message: on one line, with control
// bytes and broken UTF-8 escaped so that nothing reaches the terminal as a command, the
// characters that reorder or break a line (U+202E, U+2028, ...) or are unseen (a byte-order
// mark) escaped so that the message reads as it is, and cut to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

std::string shown(std::string_view text, std::size_t maxBytes = 64);

}  // namespace kt
