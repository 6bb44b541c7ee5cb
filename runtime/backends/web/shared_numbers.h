// The numbers the program shares with the page: the key numbers, the live keys' bits, the
// palettes' order and the picture's size, told before anything else reaches the page.
#pragma once

namespace kt {

void announceSharedNumbers();

}  // namespace kt
