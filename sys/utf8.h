// UTF-8 as the program's own texts hold it: how long a character is from its first byte, and a
// code point written out.
#pragma once

#include <cstddef>
#include <string>

namespace kt {

// The bytes of the character that begins with LEAD (1 for a byte that begins none).
constexpr std::size_t utf8Bytes(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// CP (at most 0x10FFFF) appended to OUT in UTF-8.
inline void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  const std::size_t n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLead[n] | (cp >> (6 * (n - 1))));
  for (std::size_t k = n - 1; k-- > 0;) out += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
}

}  // namespace kt
