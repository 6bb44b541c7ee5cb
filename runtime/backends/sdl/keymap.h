// Raw keys of the keyboard as the program's keys: the key itself, never an input method.
#pragma once

#include <SDL.h>

#include <optional>

#include "runtime/types.h"

namespace kt {

struct MappedKey {
  Key key;
  char ch = 0;  // for Key::Char
};

// Nothing for keys the program has no use for, and for combinations with Ctrl, Alt or the
// system key, which belong to the desktop.
std::optional<MappedKey> mapKey(const SDL_Keysym& k);

}  // namespace kt
