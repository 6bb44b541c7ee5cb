// The generated glyph and code tables (built from Unifont and CP932 at build time).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kt::glyphs {

constexpr bool isLead(std::uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool isTrail(std::uint8_t b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

constexpr int kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);  // 60
constexpr int kTrailCount = 0xFC - 0x40 + 1;                       // 189
constexpr int kDoubleSlots = kLeadCount * kTrailCount;

constexpr int doubleSlot(std::uint8_t lead, std::uint8_t trail) {
  int l = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
  return l * kTrailCount + (trail - 0x40);
}

struct UnicodeToSjis {
  std::uint32_t unicode;
  std::uint16_t sjis;
};

// 8x16 glyphs of the single-byte codes: one byte a row, bit 7 the left pixel.
extern const std::uint8_t kSingle[256][16];
extern const std::uint32_t kSingleUnicode[256];
// 16x16 glyphs of the double-byte codes: kDoubleIndex gives the row of kDouble (0: blank).
extern const std::uint16_t kDoubleIndex[kDoubleSlots];
extern const std::uint32_t kDoubleUnicode[kDoubleSlots];
extern const std::uint16_t kDouble[][16];
// Sorted by code point.
extern const UnicodeToSjis kFromUnicode[];
extern const std::size_t kFromUnicodeCount;
// The entry of kFromUnicode where the code points from b * 256 on begin, for each block b of
// the Basic Multilingual Plane, and the count at the end: a search looks in one block only.
constexpr std::uint32_t kFromUnicodeBlockCount = 256;
extern const std::uint16_t kFromUnicodeBlocks[kFromUnicodeBlockCount + 1];

}  // namespace kt::glyphs
