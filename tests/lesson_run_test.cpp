// Pictures for worksheets and print, as a teacher makes them from the command line: a picture
// at every wait for a key (--stages), paper colours (--paper), enlarged (--png-scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/paper.h"
#include "runtime/palette.h"
#include "tests/gif_read.h"
#include "tests/lesson_files.h"
#include "tests/simulation_script.h"

namespace kt {
namespace {

namespace fs = std::filesystem;
using test::Rgb;

// Every token of a script, for its prefixes.
std::vector<std::string> tokens(const std::string& keys) {
  std::istringstream in(keys);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

std::string joined(const std::vector<std::string>& t, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += (i ? " " : "") + t[i];
  return s;
}

std::vector<std::string> stageFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int colourNumber(std::uint32_t rgb) {
  for (std::size_t k = 0; k < 16; ++k)
    if (kPalette[k] == rgb) return static_cast<int>(k);
  return -1;
}

// A picture at each wait: the grid, the two choosers (each before and after its digit), the
// figure, the finished sweep, the outline, the thick figure and the menu after it.
TEST(LessonRun, StagesArePicturesAtEveryWaitInOrder) {
  test::TempDir dir("stages");
  const std::string keys = test::toFigure(1, 1, 1) + test::enters(4);
  const auto t = tokens(keys);
  std::string stages = dir / "lesson";  // made by the run
  ASSERT_EQ(test::runKaitentai("--headless --keys '" + keys + "' --stages " + stages), 0);
  auto names = stageFiles(stages);
  ASSERT_EQ(names.size(), t.size() + 1);
  for (std::size_t k = 0; k < names.size(); ++k) {
    char want[32];
    std::snprintf(want, sizeof want, "stage-%03zu.png", k + 1);
    EXPECT_EQ(names[k], want);
    EXPECT_EQ(test::readPng(stages + "/" + names[k]), test::headlessPng(joined(t, k), dir))
        << names[k] << " is not the screen after '" << joined(t, k) << "'";
  }

  // Made again with fewer waits: the folder holds this run only, and what else is there stays.
  std::ofstream(stages + "/notes.txt") << "worksheet 3\n";
  ASSERT_EQ(test::runKaitentai("--headless --keys 'ENTER' --stages " + stages), 0);
  EXPECT_EQ(stageFiles(stages),
            (std::vector<std::string>{"notes.txt", "stage-001.png", "stage-002.png"}));

  // A key the grid ignores leaves the same screen: no second picture of it.
  fs::remove_all(stages);
  ASSERT_EQ(test::runKaitentai("--headless --keys 'x ENTER' --stages " + stages), 0);
  EXPECT_EQ(stageFiles(stages), (std::vector<std::string>{"stage-001.png", "stage-002.png"}));
  EXPECT_EQ(test::readPng(stages + "/stage-002.png"), test::headlessPng("x ENTER", dir));
}

TEST(LessonRun, PaperMapsEveryColourAndKeepsEveryShape) {
  test::TempDir dir("paper");
  // The thick figure over the outline and both halves of the sweep, the axis mark and the hint.
  const std::string keys = test::toFigure(1, 1, 1) + test::enters(3);
  Rgb screen = test::headlessPng(keys, dir);
  std::string gif = dir / "paper.gif", stages = dir / "stages", png = dir / "paper.png";
  ASSERT_EQ(test::runKaitentai("--headless --keys '" + keys + "' --paper --png " + png + " --gif " +
                               gif + " --stages " + stages),
            0);
  Rgb paper = test::readPng(png);
  ASSERT_EQ(paper.px.size(), screen.px.size());
  std::set<int> seen;
  int wrong = 0;
  for (std::size_t i = 0; i < screen.px.size(); ++i) {
    int k = colourNumber(screen.px[i]);
    seen.insert(k);
    wrong += k < 0 || paper.px[i] != kPaperPalette[static_cast<std::size_t>(k)];
  }
  EXPECT_EQ(wrong, 0);
  for (int role : {0, 2, 3, 5, 9, 11, 15}) EXPECT_TRUE(seen.count(role)) << "colour " << role;

  test::GifFile g = test::parseGif(test::readFile(gif));
  ASSERT_TRUE(g.ok) << g.error;
  EXPECT_EQ(g.palette, std::vector<std::uint32_t>(kPaperPalette.begin(), kPaperPalette.end()));
  Rgb last{g.w, g.h, {}};
  for (ColorIndex c : g.last().px) last.px.push_back(g.palette[c]);
  EXPECT_EQ(last, paper);
  EXPECT_EQ(test::readPng(stages + "/" + stageFiles(stages).back()), paper);
}

TEST(LessonRun, ScaleEnlargesEveryWrittenPictureByWholePixels) {
  test::TempDir dir("scale");
  const std::string keys = test::toFigure(1, 1, 1);
  Rgb screen = test::headlessPng(keys, dir);
  for (int n : {1, 3, 8}) {
    SCOPED_TRACE("--png-scale " + std::to_string(n));
    std::string png = dir / "big.png", gif = dir / "big.gif", stages = dir / "big";
    fs::remove_all(stages);
    ASSERT_EQ(
        test::runKaitentai("--headless --keys '" + keys + "' --png-scale " + std::to_string(n) +
                           " --png " + png + " --gif " + gif + " --stages " + stages),
        0);
    Rgb big = test::readPng(png);
    ASSERT_EQ(big.w, 640 * n);
    ASSERT_EQ(big.h, 400 * n);
    int wrong = 0;
    for (int y = 0; y < big.h; ++y)
      for (int x = 0; x < big.w; ++x)
        wrong += big.px[pixelIndex(x, y, big.w)] != screen.px[pixelIndex(x / n, y / n, 640)];
    EXPECT_EQ(wrong, 0);
    test::GifFile g = test::parseGif(test::readFile(gif));
    ASSERT_TRUE(g.ok) << g.error;
    EXPECT_EQ(g.w, 640 * n);
    Rgb last{g.w, g.h, {}};
    for (ColorIndex c : g.last().px) last.px.push_back(g.palette[c]);
    EXPECT_EQ(last, big);
    EXPECT_EQ(test::readPng(stages + "/" + stageFiles(stages).back()), big);
  }
}

}  // namespace
}  // namespace kt
