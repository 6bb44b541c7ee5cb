// Key scripts for the headless backend: white-space separated tokens, each a key name
// (ENTER UP DOWN LEFT RIGHT F2 F3 F6 F10) or one printable ASCII character, optionally
// followed by @N: typed once N delay passes have run since the previous token was typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/types.h"

namespace kt {

struct ScriptToken {
  Key key = Key::Char;
  char ch = 0;
  std::optional<std::uint64_t> after;  // passes since the previous token; none: when idle
};

struct ScriptParse {
  std::vector<ScriptToken> tokens;
  std::string error;  // empty when the script is good
};

ScriptParse parseScript(std::string_view script);

// The token a script names a key by (ENTER, or the character itself), as parseScript reads it;
// empty for a key no script can name.
std::string keyName(Key key, char ch);

}  // namespace kt
