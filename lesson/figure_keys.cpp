#include "lesson/figure_keys.h"

namespace kt {

namespace {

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

std::vector<ScriptToken> figureTokens(const Figure& f, const FigureSettings& s) {
  // The grid's frame starts on the first cell; each key moves it one cell.
  const Cell cell = cellOf(f.number);
  std::vector<ScriptToken> keys;
  auto key = [&](Key k, char ch = 0) { keys.push_back({k, ch, std::nullopt}); };
  for (int k = 0; k < cell.row; ++k) key(Key::Down);
  for (int k = 0; k < cell.column; ++k) key(Key::Right);
  key(Key::Enter);
  key(Key::Char, static_cast<char>('0' + s.speed));
  key(Key::Enter);
  key(Key::Char, static_cast<char>('0' + s.interval));
  key(Key::Enter);
  for (int k = 0; k < f.prompts; ++k) key(Key::Enter);
  return keys;
}

std::string figureKeys(const Figure& f, const FigureSettings& s) {
  std::string keys;
  for (const ScriptToken& t : figureTokens(f, s)) {
    if (!keys.empty()) keys += ' ';
    switch (t.key) {
      case Key::Down:
        keys += "DOWN";
        break;
      case Key::Right:
        keys += "RIGHT";
        break;
      case Key::Enter:
        keys += "ENTER";
        break;
      default:
        keys += t.ch;
    }
  }
  return keys;
}

}  // namespace kt
