// The fuzzer's input format: bytes to a key script and back. Each byte names one of sixteen
// keys in its low four bits; with its top bit set the key is timed, and the next two bytes
// (little-endian) times a multiplier chosen by bits 4 to 6 give its delay-pass count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/backends/headless/script.h"

namespace kt::fuzz {

struct KeyName {
  Key key;
  char ch;
};

// Every key some screen tests for, and a few that none does.
constexpr std::array<KeyName, 16> kKeys = {{
    {Key::Enter, 0},
    {Key::Up, 0},
    {Key::Down, 0},
    {Key::Left, 0},
    {Key::Right, 0},
    {Key::F6, 0},
    {Key::F10, 0},
    {Key::F2, 0},
    {Key::F3, 0},
    {Key::Char, '1'},
    {Key::Char, '2'},
    {Key::Char, '3'},
    {Key::Char, '4'},
    {Key::Char, '5'},
    {Key::Char, '0'},
    {Key::Char, 'a'},
}};

// From a handful of passes up to whole sweeps.
constexpr std::array<std::uint64_t, 8> kMultipliers = {1, 8, 64, 512, 4096, 32768, 262144, 3};

inline std::vector<ScriptToken> decodeKeys(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptToken> out;
  for (std::size_t i = 0; i < size;) {
    std::uint8_t b = data[i++];
    ScriptToken t;
    t.key = kKeys[b & 15].key;
    t.ch = kKeys[b & 15].ch;
    if (b & 0x80) {
      std::uint64_t n = 0;
      if (i < size) n |= data[i++];
      if (i < size) n |= std::uint64_t(data[i++]) << 8;
      t.after = n * kMultipliers[(b >> 4) & 7];
    }
    out.push_back(t);
  }
  return out;
}

// The byte form of a script; pass counts are kept exactly where a multiplier allows, else
// rounded to the nearest count the format holds.
inline std::string encodeKeys(const std::vector<ScriptToken>& tokens) {
  std::string out;
  for (const ScriptToken& t : tokens) {
    std::uint8_t index = 15;  // any other character acts as "a" does
    for (std::size_t k = 0; k < kKeys.size(); ++k)
      if (kKeys[k].key == t.key && (t.key != Key::Char || kKeys[k].ch == t.ch))
        index = static_cast<std::uint8_t>(k);
    if (!t.after) {
      out.push_back(static_cast<char>(index));
      continue;
    }
    std::size_t best = 0;
    std::uint64_t bestErr = UINT64_MAX;
    for (std::size_t m = 0; m < kMultipliers.size(); ++m) {
      std::uint64_t q =
          std::min<std::uint64_t>((*t.after + kMultipliers[m] / 2) / kMultipliers[m], 0xFFFF);
      std::uint64_t v = q * kMultipliers[m];
      std::uint64_t err = v > *t.after ? v - *t.after : *t.after - v;
      if (err < bestErr) best = m, bestErr = err;
    }
    std::uint64_t q =
        std::min<std::uint64_t>((*t.after + kMultipliers[best] / 2) / kMultipliers[best], 0xFFFF);
    out.push_back(static_cast<char>(0x80 | best << 4 | index));
    out.push_back(static_cast<char>(q & 0xFF));
    out.push_back(static_cast<char>(q >> 8));
  }
  return out;
}

}  // namespace kt::fuzz
