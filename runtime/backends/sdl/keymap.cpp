/*
 * Turns a key press into the program's key by trying rules in turn: modifiers that rule it out,
 * named keys, function keys, keypad, digit row, letters. Position (the scancode) decides all but
 * the letters, which go by the layout's symbol, and a later rule sees only what the earlier ones
 * let through.
 */
#include "runtime/backends/sdl/keymap.h"

namespace kt {

namespace {

// The caller passes only KP_1 to KP_PERIOD. SDL numbers 0 after 9, so 0 needs its own case; the
// dot comes last and gives nothing.
std::optional<MappedKey> keypad(SDL_Scancode sc, bool numLock) {
  if (sc > SDL_SCANCODE_KP_0) return std::nullopt;
  int digit = sc == SDL_SCANCODE_KP_0 ? 0 : sc - SDL_SCANCODE_KP_1 + 1;
  if (numLock) return MappedKey{Key::Char, static_cast<char>('0' + digit)};
  // Without Num Lock the keypad's 8, 2, 4 and 6 are its arrows.
  switch (digit) {
    case 8:
      return MappedKey{Key::Up};
    case 2:
      return MappedKey{Key::Down};
    case 4:
      return MappedKey{Key::Left};
    case 6:
      return MappedKey{Key::Right};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<MappedKey> mapKey(const SDL_Keysym& k) {
  if (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
  SDL_Scancode sc = k.scancode;
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return MappedKey{Key::Enter};
    case SDL_SCANCODE_RIGHT:
      return MappedKey{Key::Right};
    case SDL_SCANCODE_LEFT:
      return MappedKey{Key::Left};
    case SDL_SCANCODE_UP:
      return MappedKey{Key::Up};
    case SDL_SCANCODE_DOWN:
      return MappedKey{Key::Down};
    case SDL_SCANCODE_SPACE:
      return MappedKey{Key::Space};
    case SDL_SCANCODE_ESCAPE:
      return MappedKey{Key::Escape};
    default:
      break;
  }
  // Needs F1 to F10 to be consecutive in Key: F3 is two past F1 in both numberings.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return MappedKey{static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1))};
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_PERIOD) return keypad(sc, k.mod & KMOD_NUM);
  // The digit row by position: some layouts put other signs there without Shift.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return MappedKey{Key::Char, static_cast<char>('1' + (sc - SDL_SCANCODE_1))};
  if (sc == SDL_SCANCODE_0) return MappedKey{Key::Char, '0'};
  // Letters by the layout's meaning, so that the key marked A gives "a".
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) {
    char c = static_cast<char>(k.sym);
    // Shift and Caps Lock cancel out: either alone gives A, both together a.
    bool upper = ((k.mod & KMOD_SHIFT) != 0) != ((k.mod & KMOD_CAPS) != 0);
    return MappedKey{Key::Char, upper ? static_cast<char>(c - 'a' + 'A') : c};
  }
  return std::nullopt;
}

}  // namespace kt
