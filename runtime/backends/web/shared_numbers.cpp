/*
 * Builds one JSON object in a stack buffer and hands it to the page in a single call. JsonText
 * only appends, and decides on the comma before an entry or a name from the last character
 * written, so a group must be opened with raw() before its first member is added.
 */
#include "runtime/backends/web/shared_numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "runtime/backends/web/page.h"
#include "runtime/live_keys.h"
#include "runtime/palette.h"
#include "runtime/types.h"

namespace kt {

namespace {

// The numbers are written into a fixed buffer rather than a std::string: in the browser every
// call that may throw is routed through JavaScript, and this runs before the first picture.
class JsonText {
 public:
  // Text that no longer fits is cut at 1023 bytes, which leaves room for the closing zero.
  void raw(std::string_view s) noexcept {
    std::size_t n = std::min(s.size(), sizeof buf_ - 1 - len_);
    std::memcpy(buf_ + len_, s.data(), n);
    len_ += n;
    buf_[len_] = '\0';
  }
  void entry(std::string_view name, int number) noexcept {
    if (buf_[len_ - 1] != '{') raw(",");
    char num[16];
    std::snprintf(num, sizeof num, "%d", number);
    raw("\"");
    raw(name);
    raw("\":");
    raw(num);
  }
  void name(std::string_view s) noexcept {
    if (buf_[len_ - 1] != '[') raw(",");
    raw("\"");
    raw(s);
    raw("\"");
  }
  const char* c_str() const noexcept { return buf_; }

 private:
  char buf_[1024] = {};
  std::size_t len_ = 0;
};

}  // namespace

void announceSharedNumbers() {
  JsonText json;
  json.raw("{\"keys\":{");
  const std::pair<Key, const char*> keys[] = {
      {Key::Enter, "Enter"}, {Key::Right, "Right"}, {Key::Left, "Left"},   {Key::Up, "Up"},
      {Key::Down, "Down"},   {Key::Char, "Char"},   {Key::Space, "Space"}, {Key::Escape, "Escape"}};
  for (const auto& [key, name] : keys) json.entry(name, static_cast<int>(key));
  const char* const fKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  // Each number is counted on from F1, so Key must number F1 to F10 in a row: F10 goes out as F1 +
  // 9.
  for (int n = 1; n <= 10; n++) json.entry(fKeys[n - 1], static_cast<int>(Key::F1) + n - 1);
  json.raw("},\"live\":{");
  const std::pair<LiveKey, const char*> live[] = {
      {LiveKey::Enter, "Enter"}, {LiveKey::Up, "Up"},        {LiveKey::Down, "Down"},
      {LiveKey::Left, "Left"},   {LiveKey::Right, "Right"},  {LiveKey::F6, "F6"},
      {LiveKey::F10, "F10"},     {LiveKey::Digit1, "Digit1"}};
  // These are bit positions, not masks: F6 goes out as 5, while page::liveKeys() reports it as 32.
  for (const auto& [key, name] : live) json.entry(name, static_cast<int>(key));
  json.raw("},\"palettes\":[");
  // The page answers page::palette() with a place in this list, so it must keep the order of
  // kPalettes.
  for (const NamedPalette& p : kPalettes) json.name(p.name);
  json.raw("],\"picture\":{");
  json.entry("w", kScreenW);
  json.entry("h", kScreenH);
  json.raw("}}");
  page::announce(json.c_str());
}

}  // namespace kt
