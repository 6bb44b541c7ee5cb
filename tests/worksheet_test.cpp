// The worksheet as a teacher prints it, read back with poppler's tools: two A4 pages, the
// question and the answer in the reader's language, each figure inside its numbered box and
// nothing of a figure outside the boxes, its pictures sharp enough to print; the question
// giving each solid's lengths, the answer naming it.
#include "files/worksheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/solids.h"
#include "tests/lesson_files.h"
#include "tests/solid_rules.h"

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

bool havePoppler() {
  return std::system("command -v pdfinfo pdftotext pdftoppm pdfimages >/dev/null 2>&1") == 0;
}

// A page rendered at 200 dpi, from a binary PPM.
constexpr double kDpi = 200, kPxPerPt = kDpi / 72;
struct Page {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool figureColoured(int x, int y) const {
    const unsigned char* p = &rgb[pixelIndex(x, y, w) * 3];
    // The paper colours of the figure and the sweep are magenta, dark and light; the axis is
    // red, the thick figure blue, the outline and the text black.
    return p[0] > p[1] + 20 && p[2] > p[1] + 20;
  }
  // The paper colour of a cut across the axis: green.
  bool cutColoured(int x, int y) const {
    const unsigned char* p = &rgb[pixelIndex(x, y, w) * 3];
    return p[1] > p[0] + 20 && p[1] > p[2] + 20;
  }
  // The paper colour of the level of a cut marked on a solid: dark gold.
  bool levelColoured(int x, int y) const {
    const unsigned char* p = &rgb[pixelIndex(x, y, w) * 3];
    return p[0] > p[2] + 60 && p[1] > p[2] + 40;
  }
};

Page render(const std::string& pdf, int page) {
  std::string ppm =
      output("pdftoppm -r " + std::to_string(static_cast<int>(kDpi)) + " -f " +
             std::to_string(page) + " -l " + std::to_string(page) + " " + shellWord(pdf));
  Page out;
  std::istringstream in(ppm);
  std::string magic;
  int max = 0;
  in >> magic >> out.w >> out.h >> max;
  in.get();
  out.rgb.resize(pixelCount(out.w, out.h) * 3);
  in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
  if (magic != "P6" || !in) out.w = out.h = 0;
  return out;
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

// The text inside box I of a page.
std::string boxText(const std::string& pdf, int page, int i) {
  const SheetBox b = worksheetBox(i);
  char crop[128];
  std::snprintf(crop, sizeof crop, "-x %d -y %d -W %d -H %d", static_cast<int>(b.x),
                static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h));
  const std::string p = std::to_string(page);
  return output("pdftotext -f " + p + " -l " + p + " " + crop + " " + shellWord(pdf) + " -");
}

std::string withoutSpaces(const std::string& s) {
  return std::regex_replace(s, std::regex("\\s+"), "");
}

// The lengths a text gives ("6 cm", "5.5 cm"), in its order.
std::vector<double> lengths(const std::string& text) {
  std::vector<double> out;
  const std::regex cm("([0-9]+(\\.[0-9]+)?) cm");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), cm); it != std::sregex_iterator();
       ++it)
    out.push_back(std::stod((*it)[1]));
  return out;
}

// The box's number as it reads, "(3)": the first number in brackets.
std::string boxNumber(const std::string& text) {
  std::smatch m;
  return std::regex_search(text, m, std::regex("\\([0-9]+\\)")) ? m.str() : "";
}

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

struct Counts {
  std::vector<int> left, right;  // figure pixels in each box's halves
  int outside = 0;
};

enum class Coloured { Figure, Cut, Level };

Counts count(const Page& page, int boxes, Coloured what = Coloured::Figure) {
  const auto n = static_cast<std::size_t>(boxes);
  Counts c{std::vector<int>(n), std::vector<int>(n), 0};
  for (int y = 0; y < page.h; ++y)
    for (int x = 0; x < page.w; ++x) {
      const bool is = what == Coloured::Cut     ? page.cutColoured(x, y)
                      : what == Coloured::Level ? page.levelColoured(x, y)
                                                : page.figureColoured(x, y);
      if (!is) continue;
      bool inside = false;
      for (int i = 0; i < boxes; ++i) {
        SheetBox b = worksheetBox(i);
        double px = x / kPxPerPt, py = y / kPxPerPt;
        if (px < b.x || px > b.x + b.w || py < b.y || py > b.y + b.h) continue;
        inside = true;
        ++(px < b.x + b.w / 2 ? c.left : c.right)[static_cast<std::size_t>(i)];
      }
      if (!inside) ++c.outside;
    }
  return c;
}

TEST(Worksheet, TwoA4PagesWithEachFigureInItsBox) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) is not installed";
  struct Case {
    std::string figures;  // --figure's value, or none
    std::vector<int> numbers;
  };
  const Case cases[] = {{"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {"1,5,9", {1, 5, 9}}};
  test::TempDir dir("worksheet");
  RunIn japanese("ja_JP.UTF-8");
  for (const Case& c : cases) {
    SCOPED_TRACE("--figure " + c.figures);
    std::string pdf = dir / "sheet.pdf";
    ASSERT_EQ(test::runKaitentai((c.figures.empty() ? "" : "--figure " + c.figures) + " --sheet " +
                                 shellWord(pdf)),
              0);
    std::string info = output("pdfinfo " + shellWord(pdf));
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    std::string page1 = output("pdftotext -f 1 -l 1 " + shellWord(pdf) + " -");
    std::string page2 = output("pdftotext -f 2 -l 2 " + shellWord(pdf) + " -");
    EXPECT_NE(page1.find("問題"), std::string::npos) << page1;
    EXPECT_NE(page1.find("見取図"), std::string::npos) << page1;
    EXPECT_NE(page2.find("解答"), std::string::npos) << page2;
    // The boxes numbered in the sheet's order; a list of the teacher's own says each figure's
    // number on the grid as well.
    const bool own = !c.figures.empty();
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      for (int pageNo : {1, 2}) {
        const std::string box = boxText(pdf, pageNo, static_cast<int>(i));
        EXPECT_EQ(boxNumber(box), "(" + std::to_string(i + 1) + ")") << box;
        EXPECT_EQ(box.find("図形 " + std::to_string(c.numbers[i])) != std::string::npos, own)
            << box;
      }

    // Page 1: each figure on the left of its box, the right left free to draw in; page 2
    // the same figures, their solids on the right; no figure anywhere else.
    for (int pageNo : {1, 2}) {
      Page page = render(pdf, pageNo);
      ASSERT_NEAR(page.w, kA4W * kPxPerPt, 1);
      ASSERT_NEAR(page.h, kA4H * kPxPerPt, 1);
      Counts k = count(page, 10);
      for (std::size_t i = 0; i < 10; ++i) {
        bool used = i < c.numbers.size();
        SCOPED_TRACE("page " + std::to_string(pageNo) + ", box " + std::to_string(i + 1));
        EXPECT_EQ(k.left[i] > 20, used);
        EXPECT_EQ(k.right[i] > 20, used && pageNo == 2);
        if (!used || pageNo == 1) {
          EXPECT_EQ(k.right[i], 0);
        }
      }
      EXPECT_EQ(k.outside, 0);
    }

    // Pictures at 300 dpi or more.
    std::istringstream images(output("pdfimages -list " + shellWord(pdf)));
    std::string line;
    std::getline(images, line), std::getline(images, line);
    int pictures = 0;
    while (std::getline(images, line)) {
      std::istringstream f(line);
      std::string field;
      std::vector<std::string> fields;
      while (f >> field) fields.push_back(field);
      ASSERT_GE(fields.size(), 14u) << line;
      EXPECT_GE(std::stoi(fields[12]), 300) << line;
      ++pictures;
    }
    EXPECT_EQ(pictures, static_cast<int>(c.numbers.size()) * 3);
  }
}

TEST(Worksheet, CutPagesAskForEachSolidsCutsAndAnswerThem) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) is not installed";
  test::TempDir dir("worksheet-cuts");
  RunIn japanese("ja_JP.UTF-8");
  const std::string pdf = dir / "sheet.pdf";
  ASSERT_EQ(test::runKaitentai("--figure 1,9,2 --sheet " + shellWord(pdf) + " --sheet-sections"),
            0);
  std::string info = output("pdfinfo " + shellWord(pdf));
  EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
  const std::string page3 = output("pdftotext -f 3 -l 3 " + shellWord(pdf) + " -");
  const std::string page4 = output("pdftotext -f 4 -l 4 " + shellWord(pdf) + " -");
  EXPECT_NE(page3.find("問題"), std::string::npos) << page3;
  EXPECT_NE(page3.find("切り口"), std::string::npos) << page3;
  EXPECT_NE(page4.find("解答"), std::string::npos) << page4;
  const int numbers[] = {1, 9, 2};
  for (int i = 0; i < 3; ++i)
    for (int pageNo : {3, 4}) {
      const std::string box = boxText(pdf, pageNo, i);
      EXPECT_EQ(boxNumber(box), "(" + std::to_string(i + 1) + ")") << box;
      EXPECT_NE(box.find("図形 " + std::to_string(numbers[i])), std::string::npos) << box;
    }
  // 軸 has its reading above it wherever the question writes it.
  EXPECT_GT(occurrences(page3, "軸"), 0u);
  EXPECT_EQ(occurrences(page3, "じく"), occurrences(page3, "軸")) << page3;

  // The question: the solid on the left, the level of its cut marked in dark gold across it,
  // the right left free. The answer: the cut through the axis (the figure's colour) on the
  // left, the true shape of the cut across (green) on the right. Nothing outside the three
  // boxes.
  const Page question = render(pdf, 3), answer = render(pdf, 4);
  const Counts qFigure = count(question, 10), qCut = count(question, 10, Coloured::Level);
  const Counts aFigure = count(answer, 10), aCut = count(answer, 10, Coloured::Cut);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE("box " + std::to_string(i + 1));
    const bool used = i < 3;
    EXPECT_EQ(qFigure.left[i] > 20, used);
    EXPECT_EQ(qCut.left[i] > 20, used);
    EXPECT_EQ(qFigure.right[i] + qCut.right[i], 0);
    EXPECT_EQ(aFigure.left[i] > 20, used);
    EXPECT_EQ(aCut.left[i], 0);
    EXPECT_EQ(aCut.right[i] > 20, used);
  }
  EXPECT_EQ(qFigure.outside + qCut.outside + aFigure.outside + aCut.outside, 0);
  // The first two pages are the sheet without the cuts.
  const std::string plain = dir / "plain.pdf";
  ASSERT_EQ(test::runKaitentai("--figure 1,9,2 --sheet " + shellWord(plain)), 0);
  for (int pageNo : {1, 2}) {
    const Page a = render(pdf, pageNo), b = render(plain, pageNo);
    EXPECT_TRUE(a.rgb == b.rgb) << "page " << pageNo;
  }
}

// Each question box gives the lengths its solid is stated with, and nothing else in cm; each
// answer box names the solid; 軸 is read wherever it is written. In Japanese as the textbooks
// word it, and in English for the English reader.
TEST(Worksheet, QuestionsGiveTheLengthsAndAnswersNameTheSolids) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
  test::TempDir dir("worksheet-words");
  const std::string ja = dir / "ja.pdf", en = dir / "en.pdf";
  {
    RunIn japanese("ja_JP.UTF-8");
    ASSERT_EQ(test::runKaitentai("--sheet " + shellWord(ja)), 0);
  }
  {
    RunIn english("C.UTF-8");
    ASSERT_EQ(test::runKaitentai("--figure 9,5,1 --sheet " + shellWord(en)), 0);
  }
  const auto& rules = test::solidRules();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const test::SolidRule& rule = rules[i];
    SCOPED_TRACE("figure " + std::to_string(rule.figure));
    const int box = rule.figure - 1;
    std::vector<double> stated;
    for (const auto& m : rule.measures) stated.push_back(m.second);
    const std::string question = boxText(ja, 1, box);
    EXPECT_EQ(lengths(question), stated) << question;
    EXPECT_EQ(occurrences(question, "じく"), occurrences(question, "軸")) << question;
    const std::string answer = boxText(ja, 2, box);
    EXPECT_NE(withoutSpaces(answer).find(rule.name), std::string::npos) << answer;
    EXPECT_TRUE(lengths(answer).empty()) << answer;
  }
  const std::string page1 = output("pdftotext -f 1 -l 1 " + shellWord(ja) + " -");
  EXPECT_GT(occurrences(page1, "軸"), 1u);
  EXPECT_EQ(occurrences(page1, "じく"), occurrences(page1, "軸")) << page1;

  // The lengths at least 3 mm tall on paper: each "cm" word's box, in points.
  const std::string words = output("pdftotext -bbox -f 1 -l 1 " + shellWord(ja) + " -");
  const std::regex cmWord("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">cm");
  int seen = 0;
  for (auto it = std::sregex_iterator(words.begin(), words.end(), cmWord);
       it != std::sregex_iterator(); ++it, ++seen)
    EXPECT_GE(std::stod((*it)[2]) - std::stod((*it)[1]), 3 / 25.4 * 72) << (*it)[0];
  EXPECT_GT(seen, 10);

  const int order[] = {9, 5, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("English, figure " + std::to_string(order[i]));
    const test::SolidRule& rule = rules[static_cast<std::size_t>(order[i] - 1)];
    std::vector<double> stated;
    for (const auto& m : rule.measures) stated.push_back(m.second);
    const std::string question = boxText(en, 1, i), answer = boxText(en, 2, i);
    EXPECT_EQ(lengths(question), stated) << question;
    EXPECT_EQ(boxNumber(question), "(" + std::to_string(i + 1) + ")") << question;
    EXPECT_NE(question.find("figure " + std::to_string(order[i])), std::string::npos) << question;
    EXPECT_NE(withoutSpaces(answer).find(withoutSpaces(solidOf(order[i])->nameEn)),
              std::string::npos)
        << answer;
  }
}

}  // namespace
}  // namespace kt
