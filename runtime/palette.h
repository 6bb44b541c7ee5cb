// The 16 colours, numbered in the digital order of Japanese personal computers: 0 black,
// 1 blue, 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white, 8 grey, 9-15 the light forms.
// A palette only gives each number its look: every picture is drawn in numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kt {

using Palette = std::array<std::uint32_t, 16>;

constexpr Palette kClassicPalette = {
    0x000000, 0x0000AA, 0xAA0000, 0xAA00AA, 0x00AA00, 0x00AAAA, 0xAAAA00, 0xAAAAAA,
    0x555555, 0x5555FF, 0xFF5555, 0xFF55FF, 0x55FF55, 0x55FFFF, 0xFFFF55, 0xFFFFFF,
};

// For pupils with any colour vision and for washed-out projectors: the colours that carry a
// meaning stay apart under red-green and blue-yellow deficiencies, mostly by lightness (dark
// magenta, teal, pink, white for the sweep and the figures; dark green under bright yellow in
// the lists), and each stands out from black. Colours the program never shows stay as they
// were; all sixteen differ, so a picture's colours map back to its numbers.
constexpr Palette kSafePalette = {
    0x000000, 0x0000AA, 0xFF4040, 0xB844D4, 0x00A000, 0x00A898, 0xFFF050, 0xAAAAAA,
    0x555555, 0x6B67F3, 0xFF5555, 0xFCA6FF, 0x55FF55, 0x55FFFF, 0xFFFF55, 0xFFFFFF,
};

// The look a run starts with.
inline constexpr const Palette& kPalette = kClassicPalette;

struct NamedPalette {
  std::string_view name;
  const Palette* colours;
};

// As chosen on the command line and on the page (which numbers them in this order).
constexpr std::array<NamedPalette, 2> kPalettes = {{
    {"classic", &kClassicPalette},
    {"safe", &kSafePalette},
}};

// A colour as a canvas holds it: the bytes red, green, blue and opaque alpha in that order in
// memory, read as one little-endian word.
constexpr std::uint32_t canvasRgba(std::uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// Null for a name not in the list.
inline const Palette* paletteNamed(std::string_view name) {
  for (const NamedPalette& p : kPalettes)
    if (p.name == name) return p.colours;
  return nullptr;
}

}  // namespace kt
