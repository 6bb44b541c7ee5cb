// How outside text (a path, a script token) appears in a message: on one line, with control
// bytes and broken UTF-8 escaped so that nothing reaches the terminal as a command, and cut
// to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kt {

std::string shown(std::string_view text, std::size_t maxBytes = 64);

}  // namespace kt
