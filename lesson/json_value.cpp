/*
 * Parses JSON by recursive descent and looks up members in the result. One cursor moves through
 * the text and never goes back, so where it stands after a failure is the offset reported.
 * Containers call the value parser again for what they hold, one level deeper each time.
 */
#include "lesson/json_value.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sys/utf8.h"

namespace kt {

const JsonValue* JsonValue::member(const char* name) const {
  if (kind != Kind::Object) return nullptr;
  // Repeated names are all kept by the parser, and the first one wins here.
  for (const auto& m : members)
    if (m.first == name) return &m.second;
  return nullptr;
}

namespace {

// Deep enough for any outline; shallow enough that a hostile file cannot exhaust the stack.
constexpr int kDeepest = 32;

struct Reader {
  const std::string& s;
  std::size_t at = 0;

  // strchr also finds the terminator of its list, so a NUL byte in the text has to be ruled out
  // separately.
  void blanks() {
    while (at < s.size() && std::strchr(" \t\r\n", s[at]) && s[at] != '\0') ++at;
  }
  bool take(char c) {
    blanks();
    if (at < s.size() && s[at] == c) return ++at, true;
    return false;
  }
  // Moves the cursor only on a match, so the literals can be tried one after another; near the end
  // of the text compare sees a shorter piece and fails.
  bool word(const char* w) {
    const std::size_t n = std::strlen(w);
    if (s.compare(at, n, w) != 0) return false;
    at += n;
    return true;
  }

  bool hex4(unsigned& v) {
    if (at + 4 > s.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s[at++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }

  bool string(std::string& out) {
    if (!take('"')) return false;
    while (at < s.size()) {
      const char c = s[at++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= s.size()) return false;
      const char e = s[at++];
      // The two tables run in parallel: the letter at one index in kFrom stands for the character
      // at that index in kTo.
      static const char kFrom[] = "\"\\/bfnrt", kTo[] = "\"\\/\b\f\n\r\t";
      if (const char* p = std::strchr(kFrom, e); p && e) {
        out += kTo[p - kFrom];
        continue;
      }
      if (e != 'u') return false;
      unsigned c1 = 0;
      if (!hex4(c1)) return false;
      if (c1 >= 0xD800 && c1 < 0xDC00) {
        unsigned c2 = 0;
        if (!word("\\u") || !hex4(c2) || c2 < 0xDC00 || c2 >= 0xE000) return false;
        // A surrogate pair makes one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. Either half alone is refused.
        c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
      } else if (c1 >= 0xDC00 && c1 < 0xE000) {
        return false;
      }
      appendUtf8(out, c1);
    }
    return false;
  }

  // The extent is scanned by hand because strtod alone would also take hex, inf and nan. A point
  // or exponent needs digits after it, and a number too large for a double, such as 1e999, is
  // refused.
  bool number(double& out) {
    const std::size_t start = at;
    if (at < s.size() && s[at] == '-') ++at;
    auto digits = [&] {
      const std::size_t from = at;
      while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
      return at > from;
    };
    if (!digits()) return false;
    if (at < s.size() && s[at] == '.' && (++at, !digits())) return false;
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
      ++at;
      if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
      if (!digits()) return false;
    }
    out = std::strtod(s.substr(start, at - start).c_str(), nullptr);
    return std::isfinite(out);
  }

  // Expects v freshly made, since null and false leave its defaults standing. The outermost value
  // has depth 0, so a value inside 33 containers is refused.
  bool value(JsonValue& v, int depth) {
    if (depth > kDeepest) return false;
    blanks();
    if (at >= s.size()) return false;
    const char c = s[at];
    if (c == '{') {
      ++at;
      v.kind = JsonValue::Kind::Object;
      if (take('}')) return true;
      // A comma must be followed by another member, so a trailing one fails.
      do {
        std::string name;
        JsonValue m;
        blanks();
        if (!string(name) || !take(':') || !value(m, depth + 1)) return false;
        v.members.emplace_back(std::move(name), std::move(m));
      } while (take(','));
      return take('}');
    }
    if (c == '[') {
      ++at;
      v.kind = JsonValue::Kind::Array;
      if (take(']')) return true;
      do {
        v.items.emplace_back();
        if (!value(v.items.back(), depth + 1)) return false;
      } while (take(','));
      return take(']');
    }
    if (c == '"') return v.kind = JsonValue::Kind::String, string(v.text);
    if (word("true")) return v.kind = JsonValue::Kind::Bool, v.boolean = true, true;
    if (word("false")) return v.kind = JsonValue::Kind::Bool, true;
    if (word("null")) return true;
    // Anything unrecognised ends up here and fails for want of a digit.
    return v.kind = JsonValue::Kind::Number, number(v.number);
  }
};

}  // namespace

bool parseJson(const std::string& text, JsonValue& out, std::size_t& failedAt) {
  Reader r{text};
  out = JsonValue{};
  // Only blanks may follow the value. After a failure, out may hold the part already read.
  const bool whole = r.value(out, 0) && (r.blanks(), r.at == text.size());
  if (!whole) failedAt = r.at;
  return whole;
}

}  // namespace kt
