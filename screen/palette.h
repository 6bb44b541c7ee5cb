// The 16 colours, numbered in the digital order of Japanese personal computers: 0 black,
// 1 blue, 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white, 8 grey, 9-15 the light forms.
#pragma once

#include <array>
#include <cstdint>

namespace kt {

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0xAA0000, 0xAA00AA, 0x00AA00, 0x00AAAA, 0xAAAA00, 0xAAAAAA,
    0x555555, 0x5555FF, 0xFF5555, 0xFF55FF, 0x55FF55, 0x55FFFF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace kt
