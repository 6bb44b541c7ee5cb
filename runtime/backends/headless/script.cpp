#include "runtime/backends/headless/script.h"

#include <array>
#include <utility>

#include "sys/messages.h"
#include "sys/shown.h"

namespace kt {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 9> kNames = {{
    {"ENTER", Key::Enter},
    {"UP", Key::Up},
    {"DOWN", Key::Down},
    {"LEFT", Key::Left},
    {"RIGHT", Key::Right},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F6", Key::F6},
    {"F10", Key::F10},
}};

// White space as std::isspace knows it in the "C" locale, the only one the program runs in;
// inline, since a long script has millions of bytes.
constexpr bool isBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool parseKey(std::string_view name, ScriptToken& t) {
  for (auto& [n, k] : kNames) {
    if (name == n) {
      t.key = k;
      return true;
    }
  }
  // Names match in capitals only, so "enter" is refused, while a single "e" is the character key.
  // The range leaves out space and control characters.
  if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7F) {
    t.key = Key::Char;
    t.ch = name[0];
    return true;
  }
  return false;
}

bool parseCount(std::string_view digits, std::uint64_t& n) {
  // Fifteen digits stay below 10^15, so the sum below cannot overflow 64 bits.
  if (digits.empty() || digits.size() > 15) return false;
  n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

ScriptParse parseScript(std::string_view script) {
  ScriptParse out;
  // Where a bad token is: its number, and in a script of several lines (a keys file) its
  // line and its number in that line.
  bool lines = script.find('\n') != std::string_view::npos;
  std::size_t line = 1, inLine = 0, count = 0;
  auto where = [&] {
    return lines ? say(Msg::ScriptTokenAtLine, {std::to_string(inLine), std::to_string(line)})
                 : say(Msg::ScriptTokenAt, {std::to_string(count)});
  };
  // As many as there are, at once: a vector that doubles holds up to three times the room.
  std::size_t tokens = 0;
  for (std::size_t k = 0; k < script.size(); ++k)
    tokens += !isBlank(script[k]) && (k == 0 || isBlank(script[k - 1]));
  out.tokens.reserve(tokens);
  std::size_t i = 0;
  while (i < script.size()) {
    while (i < script.size() && isBlank(script[i])) {
      if (script[i] == '\n') ++line, inLine = 0;
      ++i;
    }
    std::size_t start = i;
    while (i < script.size() && !isBlank(script[i])) ++i;
    if (start == i) break;
    ++count, ++inLine;
    std::string_view tok = script.substr(start, i - start);
    ScriptToken t;
    // "@" alone is the at-sign key; "x@N" is key x after N passes.
    std::size_t at = tok.size() > 1 ? tok.rfind('@') : std::string_view::npos;
    std::string_view name = tok;
    if (at != std::string_view::npos && at > 0) {
      std::uint64_t n;
      if (!parseCount(tok.substr(at + 1), n)) {
        out.error = say(Msg::ScriptBadCount, {shown(tok, 40), where()});
        return out;
      }
      t.after = n;
      name = tok.substr(0, at);
    }
    if (!parseKey(name, t)) {
      out.error = say(Msg::ScriptUnknownKey, {shown(tok, 40), where()});
      return out;
    }
    out.tokens.push_back(t);
  }
  return out;
}

std::string keyName(Key key, char ch) {
  for (auto& [n, k] : kNames)
    if (key == k) return std::string(n);
  return key == Key::Char ? std::string(1, ch) : std::string();
}

}  // namespace kt
