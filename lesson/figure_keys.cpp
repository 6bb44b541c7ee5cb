/*
 * Turns the names of settings into item numbers, and a route into script tokens or one line of
 * text. Both name lookups share itemNamed; both route functions keep the keys in route order.
 */
#include "lesson/figure_keys.h"

namespace kt {

namespace {

// The three lists must run in the same order, since the shared position, counted from 1, is the
// item: "slow" gives 3. The match is exact, and an unknown name gives nullopt.
std::optional<int> itemNamed(const std::string& name, const char* const (&english)[3],
                             const char* const (&kanji)[3], const char* const (&kana)[3]) {
  for (int k = 0; k < 3; ++k)
    if (name == english[k] || name == kanji[k] || name == kana[k]) return k + 1;
  return std::nullopt;
}

}  // namespace

std::optional<int> speedNamed(const std::string& name) {
  return itemNamed(name, {"fast", "normal", "slow"}, {"速い", "普通", "遅い"},
                   {"はやい", "ふつう", "おそい"});
}

std::optional<int> intervalNamed(const std::string& name) {
  return itemNamed(name, {"wide", "normal", "narrow"}, {"広い", "普通", "狭い"},
                   {"ひろい", "ふつう", "せまい"});
}

std::vector<ScriptToken> routeTokens(const std::vector<RouteKey>& route) {
  std::vector<ScriptToken> tokens;
  for (const RouteKey& k : route) tokens.push_back({k.key, k.ch, std::nullopt});
  return tokens;
}

std::string routeScript(const std::vector<RouteKey>& route) {
  std::string keys;
  for (const RouteKey& k : route) keys += (keys.empty() ? "" : " ") + keyName(k.key, k.ch);
  return keys;
}

}  // namespace kt
