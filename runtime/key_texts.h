// The one-character texts the keys without a character of their own arrive as, when the
// program reads them.
#pragma once

#include <string_view>

namespace kt::keytext {

constexpr std::string_view kEnter = "\x0D";
constexpr std::string_view kRight = "\x1C";
constexpr std::string_view kLeft = "\x1D";
constexpr std::string_view kUp = "\x1E";
constexpr std::string_view kDown = "\x1F";

}  // namespace kt::keytext
