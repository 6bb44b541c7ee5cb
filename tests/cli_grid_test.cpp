// The command as a user runs it: headless to the grid, with a PNG and a trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell_words.h"

namespace {

// Runs the built program through the shell and checks what it leaves on disk: the size in the PNG
// header and selected entries of the trace. The run has to finish with status 0 before either file
// is read. A file that cannot be opened gives no lines, which the size check in the test then
// catches.
std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

int run(const std::string& args) {
  // Only the program's path is quoted; args reaches the shell as written, so the caller does its
  // own quoting. A shell that did not exit normally gives -1, which no exit status can equal.
  int rc = std::system((kt::shellWord(KAITENTAI_BIN) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(Command, HeadlessRunEndsIdleOnTheGridWithPngAndTrace) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kt-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string png = (dir / "grid.png").string(), trace = (dir / "grid.jsonl").string();
  ASSERT_EQ(run("--headless --keys \"\" --png " + png + " --trace " + trace), 0);

  // A 640 x 400 PNG.
  std::ifstream f(png, std::ios::binary);
  // Zeroed, so a missing or short file fails the comparisons instead of reading leftover bytes.
  unsigned char head[24] = {};
  f.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  // Width and height are big-endian at bytes 16 and 20, after the signature and the IHDR chunk's
  // length and type. 640 arrives as 0, 0, 2, 128, and 2 * 256 + 128 = 640.
  EXPECT_EQ(head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19], 640);
  EXPECT_EQ(head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23], 400);

  // The title, then the grid, which waits for a key.
  auto l = lines(trace);
  // An ASSERT, since the fixed indexes and back() below need the entries to exist.
  ASSERT_GT(l.size(), 100u);
  EXPECT_EQ(l[0], R"({"op":"key","n":3,"text":"ﾐ"})");
  EXPECT_EQ(l[4], R"({"op":"color","fg":7,"b1":0,"b2":7,"attr":4})");
  EXPECT_EQ(l[5], R"({"op":"cls"})");
  EXPECT_EQ(l[6], R"({"op":"locate","col":0,"row":0})");
  // Zero can stand for "not found" because entry 0 is the key operation checked above.
  std::size_t title = 0, grid = 0, clears = 0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i] ==
        R"({"op":"symbol","x":20,"y":16,"text":"回転体シミュレ－ション","sx":2,"sy":2,"color":11,"mode":0})")
      title = i;
    if (l[i] ==
        R"({"op":"symbol","x":20,"y":16,"text":"サンプル図形の回転シミュレ－ション","sx":2,"sy":2,"color":11,"mode":0})")
      grid = i;
    clears += l[i] == R"({"op":"cls"})";
  }
  EXPECT_GT(title, 0u);
  EXPECT_GT(grid, title);
  // The one at entry 5 is included, so exactly one more clear follows.
  EXPECT_EQ(clears, 2u);
  // The selection frame on the first cell must be the last entry: anything traced after it would
  // fail here.
  EXPECT_EQ(l.back(),
            R"({"op":"line","x1":20,"y1":120,"x2":140,"y2":248,"color":9,"mode":4,"box":1})");
  std::filesystem::remove_all(dir);
}

}  // namespace
