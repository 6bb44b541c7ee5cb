// Replays the inputs fuzzer's seeds and the inputs it once failed on (tests/fuzz-inputs/) with
// its rules, in the ordinary builds, and checks that the rules catch what they are there for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/input_checks.h"
#include "sys/shown.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

TEST(FuzzInputs, SeedsAndRegressionsHoldEveryRule) {
  fuzz::Sandbox box;
  int kinds[3] = {0, 0, 0};
  for (const auto& e :
       fs::directory_iterator(fs::path(KAITENTAI_SOURCE_DIR) / "tests/fuzz-inputs")) {
    SCOPED_TRACE(e.path().filename().string());
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    const char* kinds_ = "sof";
    if (const char* k = std::strchr(kinds_, bytes[0])) ++kinds[k - kinds_];
    for (const std::string& f :
         fuzz::checkInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), box))
      ADD_FAILURE() << f;
  }
  EXPECT_GT(kinds[0], 0) << "no script seed";
  EXPECT_GT(kinds[1], 0) << "no command-line seed";
  EXPECT_GT(kinds[2], 0) << "no output seed";
}

// Found by the fuzzer: broken UTF-8 reached a message unescaped.
TEST(FuzzInputs, ShownEscapesEveryByteThatIsNotWellFormedText) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ab \xe3\x81\x82", "ab \xe3\x81\x82"},        // kana stays
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},      // so does U+1F600
      {"\xf5\x99\x96", "\\xF5\\x99\\x96"},           // no lead byte
      {"\xe0\x80\x9b", "\\xE0\\x80\\x9B"},           // ESC, overlong
      {"\xc0\x9b", "\\xC0\\x9B"},                    // ESC, overlong in two
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xc2\x9b[2J", "\\xC2\\x9B[2J"},              // C1 CSI
      {"\xe3\x81", "\\xE3\\x81"},                    // cut short
      {"a\x1b\x7f\n", "a\\x1B\\x7F\\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(c.in), c.out) << c.out;
    fuzz::Faults f;
    fuzz::checkMessage(f, "m", shown(c.in));
    EXPECT_TRUE(f.empty()) << c.out;
  }
}

TEST(FuzzInputs, MessageRuleFlagsWhatATerminalWouldObey) {
  for (std::string bad :
       {std::string("a\nb"), std::string("\x1b[2J"), std::string("\x7f"), std::string("\xc2\x9b"),
        std::string("\xe0\x80\x9b"), std::string("\xed\xa0\x80"), std::string("\xf5\x80\x80\x80"),
        std::string("\xe3\x81"), std::string(""), std::string(fuzz::kMessageLimit + 1, 'x')}) {
    fuzz::Faults f;
    fuzz::checkMessage(f, "m", bad);
    EXPECT_EQ(f.size(), 1u) << shown(bad);
  }
}

// The plan's names keep every file it makes, and every output, inside the sandbox.
TEST(FuzzInputs, PlanNamesStayInsideTheSandbox) {
  struct Case {
    const char* name;
    int ups;
    bool ok;
  } cases[] = {
      {"a", 0, true},       {"d/./a", 0, true},      {"d/../a", 0, false},
      {"d/../a", 3, true},  {"../../../a", 3, true}, {"../../../../a", 3, false},
      {"/tmp/a", 3, false}, {".a", 0, false},        {"d/.a", 0, false},
      {"A", 0, false},      {"", 0, false},          {"a b", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fuzz::safeName(c.name, c.ups), c.ok) << c.name;

  // The sandbox in a folder of this test's own, so that what lies beside it is known: a
  // shared /tmp may hold an x of someone else's.
  std::string parent = (fs::temp_directory_path() / "kt-fuzz-parent-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(parent.data()));
  const char* tmpdir = std::getenv("TMPDIR");
  std::optional<std::string> saved;
  if (tmpdir) saved = tmpdir;
  setenv("TMPDIR", parent.c_str(), 1);
  std::optional<fuzz::Sandbox> sandbox;
  sandbox.emplace();
  if (saved) {
    setenv("TMPDIR", saved->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  fuzz::Sandbox& box = *sandbox;
  std::string outside = fs::path(box.root()).parent_path() / "x";
  ASSERT_EQ(fs::path(box.root()).parent_path(), fs::path(parent));
  std::string plan = "link l .\nout png l/l/l/l/../../../../x\nout trace ../../../../x\ncommit\n";
  EXPECT_TRUE(fuzz::checkOutputs(plan, box).empty());
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
  sandbox.reset();
  fs::remove_all(parent);
}

}  // namespace
}  // namespace kt
