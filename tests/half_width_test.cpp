// Numbers and names as a Japanese input method types them read as their half-width forms;
// everything else, and a character cut short, is left as it is.
#include <gtest/gtest.h>

#include "cli/options.h"

namespace kt {
namespace {

TEST(HalfWidth, FullWidthFormsAndTheIdeographicCommaOnly) {
  struct Case {
    const char *typed, *read;
  } cases[] = {
      {"５", "5"},
      {"１０", "10"},
      {"１，５、９", "1,5,9"},
      {"ａｌｌ", "all"},
      {"ＡＬＬ", "ALL"},
      {"０．５", "0.5"},
      {"ａｃｒｏｓｓ：１００", "across:100"},
      {"！～", "!~"},  // the first and the last of the full-width forms
      {"1,5", "1,5"},
      {"はやい", "はやい"},
      {"ｶ", "ｶ"},                // half-width katakana is no full-width form
      {"￥", "￥"},              // nor the yen sign beyond them
      {"　", "　"},              // the ideographic space stays: a value with a space is no value
      {"\xEF\xBC", "\xEF\xBC"},  // cut short
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(halfWidth(c.typed), c.read) << c.typed;
}

}  // namespace
}  // namespace kt
