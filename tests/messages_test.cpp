// Every message exists in English and in Japanese, each on one line, with the same values in
// it; the Japanese is Japanese, and the locale picks the language as it does for --help.
#include "sys/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

namespace kt {
namespace {

std::set<std::string> placeholders(const std::string& s) {
  std::set<std::string> out;
  for (std::size_t i = 0; i + 2 < s.size(); ++i)
    if (s[i] == '{' && s[i + 2] == '}') out.insert(s.substr(i, 3));
  return out;
}

// Kana or kanji: their UTF-8 lead bytes.
bool hasJapanese(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0xE3 && static_cast<unsigned char>(c) <= 0xE9) return true;
  return false;
}

TEST(Messages, EveryOneInBothLanguagesOnOneLine) {
  for (int i = 0; i < static_cast<int>(Msg::kCount); ++i) {
    Msg m = static_cast<Msg>(i);
    std::string en = messageText(Language::English, m);
    std::string ja = messageText(Language::Japanese, m);
    SCOPED_TRACE("message " + std::to_string(i) + ": " + en);
    ASSERT_FALSE(en.empty());
    ASSERT_FALSE(ja.empty());
    EXPECT_EQ(en.find('\n'), std::string::npos);
    EXPECT_EQ(ja.find('\n'), std::string::npos);
    EXPECT_FALSE(hasJapanese(en));
    EXPECT_TRUE(hasJapanese(ja)) << ja;
    EXPECT_NE(en, ja);
    EXPECT_EQ(placeholders(en), placeholders(ja)) << ja;
  }
}

TEST(Messages, ValuesGoWhereEachLanguageWantsThem) {
  EXPECT_EQ(sayIn(Language::English, Msg::TakesWholeNumber, {"--scale", "1", "16"}),
            "--scale takes a whole number from 1 to 16");
  EXPECT_EQ(sayIn(Language::Japanese, Msg::TakesWholeNumber, {"--scale", "1", "16"}),
            "--scale には 1 から 16 までの整数を指定してください");
  // A value that looks like a placeholder is left as it is.
  EXPECT_EQ(sayIn(Language::English, Msg::UnknownOption, {"{2}"}), "unknown option '{2}'");
}

TEST(Messages, ReasonsInTheLanguage) {
  EXPECT_EQ(reasonIn(Language::English, ENOENT), "No such file or directory");
  EXPECT_TRUE(hasJapanese(reasonIn(Language::Japanese, ENOENT)));
  EXPECT_TRUE(hasJapanese(reasonIn(Language::Japanese, ENOSPC)));
  // One the table does not know: the system's own words, not nothing.
  EXPECT_FALSE(reasonIn(Language::Japanese, EXDEV).empty());
}

TEST(Messages, TheLocaleDecides) {
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    Language want;
  } cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, "C", Language::English},
      {"", "", "ja_JP.UTF-8", Language::Japanese},  // empty ones do not count
      {"C", nullptr, "ja_JP.UTF-8", Language::English},
      {nullptr, "ja", "en_US.UTF-8", Language::Japanese},
      {"ja_JP.eucJP", "C", "C", Language::Japanese},
  };
  auto set = [](const char* name, const char* v) {
    if (v)
      setenv(name, v, 1);
    else
      unsetenv(name);
  };
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i)
    if ((had[i] = std::getenv(names[i]))) saved[i] = std::getenv(names[i]);
  for (const Case& c : cases) {
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    EXPECT_EQ(userLanguage(), c.want) << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) set(names[i], had[i] ? saved[i].c_str() : nullptr);
}

}  // namespace
}  // namespace kt
