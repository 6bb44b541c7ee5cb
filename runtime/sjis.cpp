#include "runtime/sjis.h"

#include <algorithm>
#include <cstdio>

#include "runtime/glyph_table.h"

namespace kt {

namespace {

std::uint32_t decodeChar(const Sjis& text, std::size_t pos, std::size_t n) {
  auto b0 = static_cast<std::uint8_t>(text[pos]);
  if (n == 1) return glyphs::kSingleUnicode[b0];
  auto b1 = static_cast<std::uint8_t>(text[pos + 1]);
  return glyphs::kDoubleUnicode[glyphs::doubleSlot(b0, b1)];
}

// 0 when CP932 has no form for the code point.
std::uint16_t encodeChar(std::uint32_t cp) {
  using glyphs::kFromUnicodeBlocks;
  std::uint32_t block = std::min(cp >> 8, glyphs::kFromUnicodeBlockCount);
  const auto* begin = glyphs::kFromUnicode + kFromUnicodeBlocks[block];
  const auto* end = block < glyphs::kFromUnicodeBlockCount
                        ? glyphs::kFromUnicode + kFromUnicodeBlocks[block + 1]
                        : glyphs::kFromUnicode + glyphs::kFromUnicodeCount;
  const auto* it = std::lower_bound(
      begin, end, cp,
      [](const glyphs::UnicodeToSjis& e, std::uint32_t c) { return e.unicode < c; });
  return it != end && it->unicode == cp ? it->sjis : 0;
}

// Writes code at p; returns the bytes written (1 or 2).
int putCode(char* p, std::uint16_t code) {
  if (code <= 0xFF) {
    p[0] = static_cast<char>(code);
    return 1;
  }
  p[0] = static_cast<char>(code >> 8);
  p[1] = static_cast<char>(code & 0xFF);
  return 2;
}

void appendCode(Sjis& out, std::uint16_t code) {
  char bytes[2];
  out.append(bytes, static_cast<std::size_t>(putCode(bytes, code)));
}

// Writes cp at p; returns the bytes written (at most 4).
int putUtf8(char* p, std::uint32_t cp) {
  if (cp < 0x80) {
    p[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    p[0] = static_cast<char>(0xC0 | cp >> 6);
    p[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    p[0] = static_cast<char>(0xE0 | cp >> 12);
    p[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    p[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  p[0] = static_cast<char>(0xF0 | cp >> 18);
  p[1] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
  p[2] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  p[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// Maps each character's code point through f and back; characters f leaves alone stay as
// they are, byte for byte.
template <class F>
Sjis mapChars(const Sjis& text, F f) {
  Sjis out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = charBytes(text, i);
    std::uint32_t cp = decodeChar(text, i, n);
    std::uint32_t to = cp ? f(cp) : cp;
    std::uint16_t code = to != cp ? encodeChar(to) : 0;
    if (code)
      appendCode(out, code);
    else
      out.append(text, i, n);
    i += n;
  }
  return out;
}

}  // namespace

std::size_t charBytes(const Sjis& text, std::size_t pos) {
  auto b = static_cast<std::uint8_t>(text[pos]);
  if (glyphs::isLead(b) && pos + 1 < text.size() &&
      glyphs::isTrail(static_cast<std::uint8_t>(text[pos + 1])))
    return 2;
  return 1;
}

int textColumns(const Sjis& text) {
  int cols = 0;
  for (std::size_t i = 0; i < text.size(); i += charBytes(text, i)) cols += int(charBytes(text, i));
  return cols;
}

Sjis sj(std::string_view utf8) {
  // Written in place and cut to length, as toUtf8 is: no character takes more bytes in
  // Shift-JIS than in UTF-8.
  Sjis out(utf8.size(), '\0');
  std::size_t o = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<std::uint8_t>(utf8[i]);
    std::uint32_t cp;
    std::size_t n;
    if (b < 0x80) {
      cp = b, n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, n = 3;
    } else {
      cp = b & 0x07, n = 4;
    }
    if (i + n > utf8.size()) break;
    for (std::size_t k = 1; k < n; ++k)
      cp = cp << 6 | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
    i += n;
    std::uint16_t code = cp < 0x80 ? static_cast<std::uint16_t>(cp) : encodeChar(cp);
    o += static_cast<std::size_t>(putCode(&out[o], code ? code : '?'));
  }
  out.resize(o);
  return out;
}

std::string toUtf8(const Sjis& text) {
  // Written in place and cut to length: a byte of Shift-JIS is at most three of UTF-8 (a
  // half-width katakana), and a string grown byte by byte costs the browser build a trip
  // through its exception handling for each.
  std::string out(text.size() * 3, '\0');
  std::size_t o = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = charBytes(text, i);
    std::uint32_t cp = decodeChar(text, i, n);
    o += static_cast<std::size_t>(putUtf8(&out[o], cp ? cp : 0xFFFD));
    i += n;
  }
  out.resize(o);
  return out;
}

Sjis chr(int code) {
  return Sjis(1, static_cast<char>(code & 0xFF));
}

Sjis str(int n) {
  // Digits written from the end: the menus ask for a number's text at every key.
  char buf[12];
  char* p = buf + sizeof buf;
  auto u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do *--p = static_cast<char>('0' + u % 10);
  while (u /= 10);
  *--p = n < 0 ? '-' : ' ';
  return Sjis(p, static_cast<std::size_t>(buf + sizeof buf - p));
}

Sjis mid2(const Sjis& text) {
  if (text.empty()) return {};
  return text.substr(charBytes(text, 0));
}

double val(const Sjis& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  double sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
  double v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
  return sign * v;
}

int cmp(const Sjis& a, const Sjis& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<std::uint8_t>(a[i]), y = static_cast<std::uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

Sjis akcnv(const Sjis& text) {
  return mapChars(text, [](std::uint32_t cp) -> std::uint32_t {
    if (cp == 0x20) return 0x3000;
    if (cp > 0x20 && cp < 0x7F) return cp - 0x21 + 0xFF01;
    return cp;
  });
}

Sjis kacnv(const Sjis& text) {
  return mapChars(text, [](std::uint32_t cp) -> std::uint32_t {
    if (cp == 0x3000) return 0x20;
    if (cp >= 0xFF01 && cp <= 0xFF5E) return cp - 0xFF01 + 0x21;
    return cp;
  });
}

}  // namespace kt
