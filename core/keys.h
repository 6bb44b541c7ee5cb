// The keys the program reads, as the one-character texts they arrive as: the run-time's
// codes for Enter and the arrows, and the texts start-up gives F6 and F10.
#pragma once

#include <string_view>

namespace kt::keys {

constexpr std::string_view kEnter = "\x0D";
constexpr std::string_view kRight = "\x1C";
constexpr std::string_view kLeft = "\x1D";
constexpr std::string_view kUp = "\x1E";
constexpr std::string_view kDown = "\x1F";
constexpr std::string_view kPause = "\xC1";  // "ﾁ", on F6
constexpr std::string_view kEnd = "\xCA";    // "ﾊ", on F10

}  // namespace kt::keys
