// Build-time generator: turns Unifont's hex font into a glyph table indexed by Shift-JIS code,
// and writes the Shift-JIS <-> Unicode tables, both taken from iconv's CP932.
//
//   glyphgen unifont_jp.hex out.cpp [SOURCE...]
//
// Given the program's sources, the double-byte part holds only the characters those files
// contain, and the full-width forms the program can make of ASCII: the browser build then
// downloads a few hundred glyphs instead of every one CP932 has.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/glyph_table.h"

using namespace kt::glyphs;

namespace {

struct Glyph {
  int width = 0;                         // 8 or 16
  std::array<std::uint16_t, 16> rows{};  // 16-wide: bit 15 is the left pixel; 8-wide: bit 7
};

// Row r of a glyph written as hex, digits to a row.
std::uint16_t hexRow(const std::string& hex, std::size_t r, std::size_t digits) {
  return static_cast<std::uint16_t>(std::stoul(hex.substr(r * digits, digits), nullptr, 16));
}

std::map<std::uint32_t, Glyph> readHex(const char* path) {
  std::map<std::uint32_t, Glyph> font;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto cp = static_cast<std::uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    std::string hex = line.substr(colon + 1);
    while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.pop_back();
    Glyph g;
    if (hex.size() == 32) {
      g.width = 8;
      for (std::size_t r = 0; r < 16; ++r) g.rows[r] = hexRow(hex, r, 2);
    } else if (hex.size() == 64) {
      g.width = 16;
      for (std::size_t r = 0; r < 16; ++r) g.rows[r] = hexRow(hex, r, 4);
    } else {
      continue;
    }
    font[cp] = g;
  }
  return font;
}

// Decodes one CP932 code (1 or 2 bytes) to a code point; 0 when CP932 does not map it.
std::uint32_t decode(iconv_t cd, const std::string& bytes) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[16];
  char* inp = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outp = out;
  size_t outLeft = sizeof out;
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return 0;
  if (inLeft != 0 || outp - out != 4) return 0;
  std::uint32_t cp;
  std::memcpy(&cp, out, 4);
  return cp;
}

// Encodes a code point to CP932 as iconv prefers it; empty when it has no form.
std::string encode(iconv_t cd, std::uint32_t cp) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[8];
  char* inp = reinterpret_cast<char*>(&cp);
  size_t inLeft = 4;
  char* outp = out;
  size_t outLeft = sizeof out;
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return {};
  return std::string(out, outp);
}

// Source column b of an 8-wide row lands on columns [b * num / den + off, (b + 1) * num / den +
// off).
std::uint16_t scaleRow(std::uint16_t src, int num, int den, int off) {
  std::uint16_t v = 0;
  for (int b = 0; b < 8; ++b) {
    if (!(src & (0x80 >> b))) continue;
    for (int x = b * num / den + off; x < (b + 1) * num / den + off; ++x) v |= 0x8000 >> x;
  }
  return v;
}

using Font = std::map<std::uint32_t, Glyph>;

// A full-width cell from a half-width glyph: lines and shapes are stretched to the cell's
// edges so that they meet their neighbours; the double arrow is widened with a margin; the
// rest is centred.
std::array<std::uint16_t, 16> widen(const Glyph& g, std::uint32_t cp) {
  std::array<std::uint16_t, 16> rows{};
  bool line = (cp >= 0x2500 && cp <= 0x25FF) || cp == 0x2212;
  bool arrow = cp == 0x2194;
  for (std::size_t r = 0; r < 16; ++r) {
    auto src = g.rows[r];
    rows[r] = line    ? scaleRow(src, 2, 1, 0)
              : arrow ? scaleRow(src, 3, 2, 2)
                      : static_cast<std::uint16_t>(src << 4);
  }
  return rows;
}

// The column of an 8-wide glyph, or the row, with the most pixels set: an arrow's shaft.
int shaftColumn(const Glyph& g) {
  int best = 0, most = -1;
  for (int x = 0; x < 8; ++x) {
    int n = 0;
    for (std::size_t y = 0; y < 16; ++y) n += (g.rows[y] >> (7 - x)) & 1;
    if (n > most) most = n, best = x;
  }
  return best;
}
int shaftRow(const Glyph& g) {
  int best = 0, most = -1;
  for (int y = 0; y < 16; ++y) {
    int n = __builtin_popcount(g.rows[static_cast<std::size_t>(y)]);
    if (n > most) most = n, best = y;
  }
  return best;
}

// A horizontal arrow as the vertical one laid on its side, so that both are as long and have
// the same head: the up arrow's top becomes the left, its column x the row where the font's
// own horizontal arrow has its shaft, and its length is centred in the cell, a pixel clear
// of each edge.
std::array<std::uint16_t, 16> laidFlat(const Glyph& vertical, const Glyph& horizontal) {
  int top = 16, bottom = -1;
  for (int y = 0; y < 16; ++y)
    if (vertical.rows[static_cast<std::size_t>(y)])
      top = std::min(top, y), bottom = std::max(bottom, y);
  std::array<std::uint16_t, 16> rows{};
  if (bottom < 0) return rows;
  const int shift = (16 - (bottom - top + 1)) / 2 - top;
  const int down = shaftRow(horizontal) - shaftColumn(vertical);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < 8; ++x)
      if (vertical.rows[static_cast<std::size_t>(y)] & (0x80 >> x) && x + down >= 0 &&
          x + down < 16)
        rows[static_cast<std::size_t>(x + down)] |=
            static_cast<std::uint16_t>(0x8000 >> (y + shift));
  return rows;
}

// The full-width cell for a code point, if the font has a glyph for it. CP932's 0x817C is
// JIS's minus sign, read as U+FF0D: it gets the minus sign's line, not the fullwidth
// hyphen-minus's short dash.
bool fullWidth(const Font& font, std::uint32_t cp, std::array<std::uint16_t, 16>& rows) {
  const std::uint32_t shape = cp == 0xFF0D ? 0x2212 : cp;
  auto it = font.find(shape);
  if (it == font.end()) return false;
  auto turned = font.find(cp == 0x2190 ? 0x2191 : cp == 0x2192 ? 0x2193 : 0);
  if (turned != font.end() && it->second.width == 8 && turned->second.width == 8)
    rows = laidFlat(turned->second, it->second);
  else
    rows = it->second.width == 16 ? it->second.rows : widen(it->second, shape);
  return true;
}

std::array<std::uint8_t, 16> narrow(const Glyph& g) {
  std::array<std::uint8_t, 16> rows{};
  for (std::size_t r = 0; r < 16; ++r) {
    if (g.width == 8) {
      rows[r] = static_cast<std::uint8_t>(g.rows[r]);
    } else {  // keep the pixel of each pair that is set in either
      std::uint16_t s = g.rows[r];
      std::uint8_t v = 0;
      for (int b = 0; b < 8; ++b)
        if (s & (0xC000 >> (2 * b))) v |= (0x80 >> b);
      rows[r] = v;
    }
  }
  return rows;
}

// Every non-ASCII character of the files, and the full-width space and ASCII forms that the
// program's half-width to full-width conversion can print.
std::set<std::uint32_t> charsOf(char** first, char** last) {
  std::set<std::uint32_t> chars{0x3000};
  for (std::uint32_t cp = 0xFF01; cp <= 0xFF5E; ++cp) chars.insert(cp);
  for (char** f = first; f != last; ++f) {
    std::ifstream in(*f, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + *f);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < s.size();) {
      auto b = static_cast<std::uint8_t>(s[i]);
      std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      if (n > 1 && i + n <= s.size()) {
        std::uint32_t cp = b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k)
          cp = cp << 6 | (static_cast<std::uint8_t>(s[i + k]) & 0x3F);
        chars.insert(cp);
      }
      i += n;
    }
  }
  return chars;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: glyphgen FONT.hex OUT.cpp [SOURCE...]\n";
    return 2;
  }
  bool subset = argc > 3;
  std::set<std::uint32_t> wanted;
  try {
    if (subset) wanted = charsOf(argv + 3, argv + argc);
  } catch (const std::exception& e) {
    std::cerr << "glyphgen: " << e.what() << "\n";
    return 1;
  }
  auto font = readHex(argv[1]);
  if (font.empty()) {
    std::cerr << "glyphgen: no glyphs read from " << argv[1] << "\n";
    return 1;
  }
  iconv_t dec = iconv_open("UTF-32LE", "CP932");
  iconv_t enc = iconv_open("CP932", "UTF-32LE");
  if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1)) {
    std::cerr << "glyphgen: iconv has no CP932\n";
    return 1;
  }

  std::ofstream out(argv[2]);
  out << "// Generated by glyphgen from Unifont and iconv's CP932. Do not edit.\n"
         "#include \"runtime/glyph_table.h\"\n\nnamespace kt::glyphs {\n\n";

  std::vector<std::pair<std::uint32_t, std::uint16_t>> reverse;
  auto addReverse = [&](std::uint32_t cp, std::uint16_t code) {
    std::string e = encode(enc, cp);
    std::uint16_t preferred =
        e.size() == 1   ? static_cast<std::uint8_t>(e[0])
        : e.size() == 2 ? static_cast<std::uint16_t>(static_cast<std::uint8_t>(e[0]) << 8 |
                                                     static_cast<std::uint8_t>(e[1]))
                        : 0;
    if (preferred == code) reverse.emplace_back(cp, code);
  };

  out << "const std::uint8_t kSingle[256][16] = {\n";
  std::vector<std::uint32_t> singleCp(256, 0);
  for (int b = 0; b < 256; ++b) {
    std::uint32_t cp = decode(dec, std::string(1, static_cast<char>(b)));
    singleCp[static_cast<std::size_t>(b)] = cp;
    std::array<std::uint8_t, 16> rows{};
    auto it = font.find(cp);
    if (cp >= 0x20 && it != font.end()) rows = narrow(it->second);
    if (cp) addReverse(cp, static_cast<std::uint16_t>(b));
    out << " {";
    for (auto r : rows) out << static_cast<int>(r) << ",";
    out << "},\n";
  }
  out << "};\n\nconst std::uint32_t kSingleUnicode[256] = {";
  for (auto cp : singleCp) out << cp << ",";
  out << "};\n\n";

  std::vector<std::uint32_t> dbCp(kDoubleSlots, 0);
  std::vector<std::uint16_t> dbIndex(kDoubleSlots, 0);
  std::vector<std::array<std::uint16_t, 16>> dbGlyphs(1);  // slot 0: blank
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!isLead(static_cast<std::uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!isTrail(static_cast<std::uint8_t>(trail))) continue;
      std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      std::uint32_t cp = decode(dec, bytes);
      if (!cp || (subset && !wanted.count(cp))) continue;
      auto slot = static_cast<std::size_t>(
          doubleSlot(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)));
      dbCp[slot] = cp;
      addReverse(cp, static_cast<std::uint16_t>(lead << 8 | trail));
      std::array<std::uint16_t, 16> rows;
      if (!fullWidth(font, cp, rows)) continue;
      dbIndex[slot] = static_cast<std::uint16_t>(dbGlyphs.size());
      dbGlyphs.push_back(rows);
    }
  }
  out << "const std::uint16_t kDoubleIndex[kDoubleSlots] = {";
  for (auto i : dbIndex) out << i << ",";
  out << "};\n\nconst std::uint32_t kDoubleUnicode[kDoubleSlots] = {";
  for (auto cp : dbCp) out << cp << ",";
  out << "};\n\nconst std::uint16_t kDouble[][16] = {\n";
  for (auto& g : dbGlyphs) {
    out << " {";
    for (auto r : g) out << r << ",";
    out << "},\n";
  }
  out << "};\n\n";

  std::sort(reverse.begin(), reverse.end());
  out << "const UnicodeToSjis kFromUnicode[] = {\n";
  for (auto& [cp, code] : reverse) out << " {" << cp << "," << code << "},\n";
  out << "};\nconst std::size_t kFromUnicodeCount = " << reverse.size() << ";\n\n";
  // Where each block of 256 code points begins in it, and past the last block.
  if (reverse.size() > 0xFFFF) {
    std::cerr << "glyphgen: " << reverse.size() << " codes do not fit the block index\n";
    return 1;
  }
  out << "const std::uint16_t kFromUnicodeBlocks[kFromUnicodeBlockCount + 1] = {";
  for (std::uint32_t b = 0; b <= kFromUnicodeBlockCount; ++b) {
    auto at = std::lower_bound(reverse.begin(), reverse.end(),
                               std::pair<std::uint32_t, std::uint16_t>(b << 8, 0));
    out << (at - reverse.begin()) << ",";
  }
  out << "};\n\n}  // namespace kt::glyphs\n";
  iconv_close(dec);
  iconv_close(enc);
  return out ? 0 : 1;
}
