#include "sys/shown.h"

#include <cstdint>
#include <cstdio>

namespace kt {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0. Overlong forms, surrogates and
// code points past U+10FFFF are not well-formed: some decoders turn them into controls.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                  : c >= 0xE0 && c <= 0xEF ? 3
                  : c >= 0xF0 && c <= 0xF4 ? 4
                                           : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  // The second byte's range where the lead alone does not settle it.
  unsigned char d = static_cast<unsigned char>(s[i + 1]);
  if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
      (c == 0xF4 && d > 0x8F))
    return 0;
  // C1 controls (U+0080..U+009F) are commands to some terminals.
  if (c == 0xC2 && d < 0xA0) return 0;
  return n;
}

// Characters that reorder or break the line around them (bidirectional marks, embeddings,
// overrides and isolates; the line and paragraph separators) or stand there unseen (a
// byte-order mark): a message shows them as \uXXXX.
bool unseenOrReordering(std::uint32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

std::uint32_t codePoint(std::string_view s, std::size_t i, std::size_t n) {
  std::uint32_t cp = static_cast<unsigned char>(s[i]) & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

}  // namespace

std::string shown(std::string_view text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (out.size() >= maxBytes) {
      out += "...";
      break;
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
      ++i;
    } else if (std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
      std::uint32_t cp = codePoint(text, i, n);
      if (unseenOrReordering(cp)) {
        char buf[12];
        std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
        out += buf;
      } else {
        out.append(text.substr(i, n));
      }
      i += n;
    } else {
      char buf[8];
      if (c == '\n')
        out += "\\n";
      else if (c == '\t')
        out += "\\t";
      else if (c == '\r')
        out += "\\r";
      else
        std::snprintf(buf, sizeof buf, "\\x%02X", c), out += buf;
      ++i;
    }
  }
  return out;
}

}  // namespace kt
