// The worksheet's 投影図 pages read back with poppler's tools: after the sheet's own two pages,
// the question that names each solid from its views (no name given away), the question that
// asks for the views of each solid (its measures stated), and the answers with both; six
// boxes a page, so ten figures take two pages of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/lesson_files.h"

namespace kt {
namespace {

std::string output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// Without poppler the pages cannot be read back: said, and a failure where CI runs.
bool havePoppler() {
  if (std::system("command -v pdfinfo pdftotext >/dev/null 2>&1") == 0) return true;
  const char* ci = std::getenv("CI");
  if (ci && std::string(ci) == "true") ADD_FAILURE() << "poppler-utils is not installed on CI";
  return false;
}

// The language the program is run in, for as long as this lives.
struct RunIn {
  std::string was;
  bool had;
  explicit RunIn(const char* locale) : had(std::getenv("LC_ALL") != nullptr) {
    if (had) was = std::getenv("LC_ALL");
    setenv("LC_ALL", locale, 1);
  }
  ~RunIn() { had ? setenv("LC_ALL", was.c_str(), 1) : unsetenv("LC_ALL"); }
};

std::string pageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return output("pdftotext -f " + n + " -l " + n + " " + shellWord(pdf) + " -");
}

TEST(WorksheetProjections, AskTheNameAndTheViewsAndAnswerBoth) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
  test::TempDir dir("worksheet-projections");
  RunIn japanese("ja_JP.UTF-8");
  const std::string pdf = dir / "sheet.pdf";
  ASSERT_EQ(test::runKaitentai("--figure 1,9,8 --sheet " + shellWord(pdf) + " --sheet-projections"),
            0);
  EXPECT_NE(output("pdfinfo " + shellWord(pdf)).find("Pages:           5"), std::string::npos);
  const std::string name = pageText(pdf, 3), draw = pageText(pdf, 4), answer = pageText(pdf, 5);
  EXPECT_NE(name.find("次の投影図で表される立体の名前を答えなさい"), std::string::npos) << name;
  EXPECT_NE(draw.find("次の回転体の投影図"), std::string::npos) << draw;
  EXPECT_NE(answer.find("解答"), std::string::npos) << answer;
  // Numbered in the sheet's order, as its other pages are.
  for (int n : {1, 2, 3}) {
    const std::string box = "(" + std::to_string(n) + ")";
    for (const std::string* page : {&name, &draw, &answer})
      EXPECT_NE(page->find(box), std::string::npos) << box << " in " << *page;
  }
  // The names only on the answers; the measures the answers label stated on the question.
  for (const char* solid : {"円柱", "ドーナツ形", "くりぬいた立体"}) {
    EXPECT_EQ(name.find(solid), std::string::npos) << solid;
    EXPECT_EQ(draw.find(solid), std::string::npos) << solid;
    EXPECT_NE(answer.find(solid), std::string::npos) << solid;
  }
  for (const char* measure : {"底面の半径 6 cm", "高さ 13 cm", "円の半径 4 cm", "穴の半径 5.5 cm"})
    EXPECT_NE(draw.find(measure), std::string::npos) << measure << " in " << draw;
  for (const char* label : {"半径 6 cm", "高さ 13 cm", "半径 13 cm", "半径 5 cm", "高さ 8 cm",
                            "半径 12 cm", "半径 5.5 cm", "高さ 6.5 cm"})
    EXPECT_NE(answer.find(label), std::string::npos) << label << " in " << answer;

  const std::string all = dir / "all.pdf";
  ASSERT_EQ(test::runKaitentai("--figure all --sheet " + shellWord(all) + " --sheet-projections"),
            0);
  EXPECT_NE(output("pdfinfo " + shellWord(all)).find("Pages:           8"), std::string::npos);
  EXPECT_NE(pageText(all, 6).find("(10)"), std::string::npos);
  EXPECT_NE(pageText(all, 8).find("(10)"), std::string::npos);
}

// In English the pages say the same in English: the questions, the views' names and labels.
TEST(WorksheetProjections, InEnglish) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
  test::TempDir dir("worksheet-projections-en");
  RunIn english("C.UTF-8");
  const std::string pdf = dir / "sheet.pdf";
  ASSERT_EQ(test::runKaitentai("--figure 8 --sheet " + shellWord(pdf) + " --sheet-projections"), 0);
  const std::string name = pageText(pdf, 3), draw = pageText(pdf, 4), answer = pageText(pdf, 5);
  EXPECT_NE(name.find("Name the solid"), std::string::npos) << name;
  EXPECT_NE(draw.find("Draw the front view and the top view"), std::string::npos) << draw;
  for (const char* label : {"radius 12 cm", "radius 5.5 cm", "height 6.5 cm", "front", "top"})
    EXPECT_NE(answer.find(label), std::string::npos) << label << " in " << answer;
  for (const std::string* page : {&name, &draw, &answer})
    EXPECT_EQ(page->find("半径"), std::string::npos) << *page;
}

}  // namespace
}  // namespace kt
