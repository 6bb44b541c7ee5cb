// The browser's glyph table: small, yet it still draws what the program can make of typed or
// computed text.
#include <gtest/gtest.h>

#include "runtime/glyph_table.h"
#include "runtime/glyphs.h"
#include "runtime/sjis.h"

namespace kt {
namespace {

std::uint16_t codeOf(const Sjis& s) {
  return s.size() == 2 ? static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[0]) << 8 |
                                                    static_cast<std::uint8_t>(s[1]))
                       : static_cast<std::uint8_t>(s[0]);
}

TEST(WebGlyphs, FullWidthFormsOfEveryPrintableAsciiCharacter) {
  for (int c = 0x21; c < 0x7F; ++c) {
    Sjis wide = akcnv(chr(c));
    ASSERT_EQ(wide.size(), 2u) << char(c);
    EXPECT_TRUE(hasGlyph(codeOf(wide))) << char(c);
    EXPECT_EQ(kacnv(wide), chr(c)) << char(c);
  }
  EXPECT_EQ(akcnv(sj(" ")), sj("　"));
}

TEST(WebGlyphs, EverySingleByteCharacterStays) {
  // Letters, digits and half-width kana: what a key can type.
  for (int c : {0x30, 0x41, 0x7A, 0x7E, 0xB1, 0xDD, 0xA6})
    EXPECT_TRUE(hasGlyph(std::uint16_t(c))) << c;
}

TEST(WebGlyphs, OnlyAFewHundredDoubleByteGlyphs) {
  // CP932 maps about 7,000 double-byte characters; the program prints a few hundred.
  std::size_t glyphs = 0;
  for (int slot = 0; slot < glyphs::kDoubleSlots; ++slot) glyphs += glyphs::kDoubleIndex[slot] != 0;
  EXPECT_GT(glyphs, 94u);
  EXPECT_LT(glyphs, 1000u);
}

}  // namespace
}  // namespace kt
