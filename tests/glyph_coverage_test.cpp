// Every text the program prints shows a glyph for each of its characters, and full-width
// characters fill their whole cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/glyph_table.h"
#include "runtime/glyphs.h"
#include "runtime/sjis.h"

namespace kt {
namespace {

// Every string literal of the program and of the lesson's cut views, which draw on the
// screen's text layer: their texts are the ones with characters beyond ASCII, and the short
// ASCII ones they print ("*", "<", "> ").
std::vector<std::string> programLiterals() {
  std::vector<std::string> out;
  for (const char* dir : {"program", "program/menus", "program/simulation", "lesson"}) {
    for (auto& entry :
         std::filesystem::directory_iterator(std::string(KAITENTAI_SOURCE_DIR) + "/" + dir)) {
      const std::string name = entry.path().filename().string();
      if (std::string(dir) == "lesson" && name.rfind("section", 0) != 0) continue;
      // The guidance line and the scene's name are shown by the page and the title bar only.
      if (name == "guidance_lines.cpp") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("#include", 0) == 0) continue;
        for (std::size_t open = line.find('"'); open != std::string::npos;) {
          std::size_t close = line.find('"', open + 1);
          if (close == std::string::npos) break;
          if (close > open + 1) out.push_back(line.substr(open + 1, close - open - 1));
          open = line.find('"', close + 1);
        }
      }
    }
  }
  return out;
}

TEST(Glyphs, EveryProgramTextHasItsGlyphs) {
  auto literals = programLiterals();
  ASSERT_GT(literals.size(), 30u);
  for (const std::string& utf8 : literals) {
    Sjis s = sj(utf8);
    EXPECT_EQ(toUtf8(s), utf8) << "not in code page 932: " << utf8;
    for (std::size_t i = 0; i < s.size(); i += charBytes(s, i)) {
      auto b0 = static_cast<std::uint8_t>(s[i]);
      std::uint16_t code =
          charBytes(s, i) == 2
              ? static_cast<std::uint16_t>(b0 << 8 | static_cast<std::uint8_t>(s[i + 1]))
              : b0;
      bool blank = code == ' ' || code == 0x8140;
      EXPECT_EQ(hasGlyph(code), !blank) << utf8 << " at byte " << i;
    }
  }
}

TEST(Glyphs, WidenedFullWidthGlyphsReachBothHalves) {
  // Unifont draws these half-width; as full-width characters they must not hug one side.
  for (const char* ch : {"▼", "↑", "↓", "←", "→"}) {
    Sjis s = sj(ch);
    ASSERT_EQ(s.size(), 2u) << ch;
    GlyphRef g = glyphDouble(static_cast<std::uint8_t>(s[0]), static_cast<std::uint8_t>(s[1]));
    int left = 0, right = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (g.at(x, y)) (x < 8 ? left : right)++;
    EXPECT_GT(left, 0) << ch;
    EXPECT_GT(right, 0) << ch;
  }
  // The axis mark is a line through the middle of its cell, top to bottom, so that the marks
  // on rows 1 to 23 join into one axis.
  Sjis bar = sj("│");
  GlyphRef g = glyphDouble(static_cast<std::uint8_t>(bar[0]), static_cast<std::uint8_t>(bar[1]));
  for (int y = 0; y < 16; ++y) {
    int lit = 0;
    for (int x = 0; x < 16; ++x) {
      if (!g.at(x, y)) continue;
      ++lit;
      EXPECT_TRUE(x >= 6 && x <= 9) << x;
    }
    EXPECT_GT(lit, 0) << "row " << y;
  }
}

GlyphRef fullGlyph(const char* utf8) {
  Sjis s = sj(utf8);
  EXPECT_EQ(s.size(), 2u) << utf8;
  return glyphDouble(static_cast<std::uint8_t>(s[0]), static_cast<std::uint8_t>(s[1]));
}

// Columns (or rows) from the first to the last with a pixel set.
int extent(GlyphRef g, bool across) {
  int lo = 16, hi = -1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (g.at(x, y)) lo = std::min(lo, across ? x : y), hi = std::max(hi, across ? x : y);
  return hi - lo + 1;
}

TEST(Glyphs, TheMinusSignIsALine) {
  // 0x817C, as in "シミュレ－ション": one thin line across most of the cell, clear of its edges
  // so that two in a row stay apart.
  GlyphRef g = fullGlyph("－");
  EXPECT_EQ(extent(g, false), 1);
  EXPECT_GE(extent(g, true), 10);
  for (int y = 0; y < 16; ++y) EXPECT_FALSE(g.at(0, y) || g.at(15, y)) << y;
}

TEST(Glyphs, HorizontalArrowsAreAsLongAsTheVerticalOnesAreTall) {
  EXPECT_EQ(extent(fullGlyph("←"), true), extent(fullGlyph("↑"), false));
  EXPECT_EQ(extent(fullGlyph("→"), true), extent(fullGlyph("↓"), false));
  // Side by side, as in "↑↓←→", the two stay apart.
  for (int y = 0; y < 16; ++y) {
    EXPECT_FALSE(fullGlyph("←").at(15, y) && fullGlyph("→").at(0, y)) << y;
    EXPECT_FALSE(fullGlyph("←").at(0, y) || fullGlyph("→").at(15, y)) << y;
  }
}

}  // namespace
}  // namespace kt
