#include "runtime/sjis.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

std::string hex(const Sjis& s) {
  std::string out;
  char buf[4];
  for (char c : s)
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c)), out += buf;
  return out;
}

// The last row: as long as in UTF-8 or shorter, a two-byte character stays two bytes, one that
// CP932 lacks becomes one "?", and a sequence cut short at the end is left out.
TEST(Sjis, LiteralsBecomeCodePage932) {
  struct Case {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"ﾁ", "C1"},    {"ﾊ", "CA"},    {"ﾐ", "D0"},    {"ﾋ", "CB"},
      {"１", "8250"}, {"　", "8140"}, {"▼", "81A5"},  {"│", "84A0"},
      {"－", "817C"}, {"，", "8143"}, {"A1", "4131"}, {"円柱", "897E928C"},
      {"", ""},       {"×", "817E"},  {"😀", "3F"},    {"A\xE5\x86", "41"},
  };
  for (auto& c : cases) EXPECT_EQ(hex(sj(c.utf8)), c.bytes) << c.utf8;
  EXPECT_EQ(toUtf8(sj("回転体シミュレ－ション")), "回転体シミュレ－ション");
}

// Back to UTF-8, where a byte can become three (half-width katakana) and a lead byte with no
// second byte is no character.
TEST(Sjis, ToUtf8) {
  struct Case {
    Sjis sjis;
    const char* utf8;
  } cases[] = {
      {"", ""},
      {sj("ﾁﾊﾐﾋ"), "ﾁﾊﾐﾋ"},
      {sj("A1 円柱ﾁ"), "A1 円柱ﾁ"},
      {"A\x82", "A\xEF\xBF\xBD"},
  };
  for (auto& c : cases) EXPECT_EQ(toUtf8(c.sjis), c.utf8) << hex(c.sjis);
}

TEST(Sjis, TextOperations) {
  EXPECT_EQ(chr(13), "\r");
  EXPECT_EQ(str(0), " 0");
  EXPECT_EQ(str(4), " 4");
  EXPECT_EQ(str(12), " 12");
  EXPECT_EQ(str(-3), "-3");
  EXPECT_EQ(str(-2147483647 - 1), "-2147483648");  // the one number without a positive twin
  EXPECT_EQ(str(2147483647), " 2147483647");
  EXPECT_EQ(mid2(str(7)), "7");
  EXPECT_EQ(mid2(sj("円柱")), sj("柱"));  // whole characters, not bytes
  EXPECT_EQ(mid2(""), "");
  EXPECT_EQ(val("3"), 3);
  EXPECT_EQ(val(" 12"), 12);
  EXPECT_EQ(val("x"), 0);
}

TEST(Sjis, ByteComparison) {
  struct Case {
    Sjis a, b;
    int sign;
  } cases[] = {
      {"1", "1", 0},
      {"0", "1", -1},
      {"5", "4", 1},
      {"4", "4", 0},
      {"a", "4", 1},
      {"\x1e", "1", -1},
      {sj("ﾁ"), "4", 1},  // bytes above 0x7F compare as
                          // unsigned
      {"1", "10", -1},
  };
  for (auto& c : cases) {
    int r = cmp(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(Sjis, WidthConversions) {
  EXPECT_EQ(akcnv(" 1"), sj("　１"));
  EXPECT_EQ(akcnv("12"), sj("１２"));
  EXPECT_EQ(kacnv(sj("１２月　")), sj("12月 "));
  EXPECT_EQ(kacnv(sj("98年12月5日")), sj("98年12月5日"));
  EXPECT_EQ(kacnv(sj("９８年１２月５日")), sj("98年12月5日"));
  EXPECT_EQ(kacnv(akcnv("Ver 2.00")), "Ver 2.00");
}

}  // namespace
}  // namespace kt
