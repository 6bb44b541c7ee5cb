// The keys the program reads, as the one-character texts they arrive as: the run-time's
// texts for Enter and the arrows, and the texts start-up gives F6 and F10.
#pragma once

#include <string_view>

#include "runtime/key_texts.h"

namespace kt::keys {

using keytext::kDown;
using keytext::kEnter;
using keytext::kLeft;
using keytext::kRight;
using keytext::kUp;

constexpr std::string_view kPause = "\xC1";  // "ﾁ", on F6
constexpr std::string_view kEnd = "\xCA";    // "ﾊ", on F10

}  // namespace kt::keys
