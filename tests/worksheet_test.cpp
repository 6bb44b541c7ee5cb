// The worksheet as a teacher prints it, read back with poppler's tools: two A4 pages, the
// question and the answer in Japanese, each figure inside its numbered box and nothing of a
// figure outside the boxes, its pictures sharp enough to print.
#include "files/worksheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

bool havePoppler() {
  return std::system("command -v pdfinfo pdftotext pdftoppm pdfimages >/dev/null 2>&1") == 0;
}

// A page rendered at 200 dpi, from a binary PPM.
constexpr double kDpi = 200, kPxPerPt = kDpi / 72;
struct Page {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool figureColoured(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    // The paper colours of the figure and the sweep are magenta, dark and light; the axis is
    // red, the thick figure blue, the outline and the text black.
    return p[0] > p[1] + 20 && p[2] > p[1] + 20;
  }
  // The paper colour of a cut across the axis: green.
  bool cutColoured(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    return p[1] > p[0] + 20 && p[1] > p[2] + 20;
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
  out.rgb.resize(static_cast<std::size_t>(out.w) * out.h * 3);
  in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
  if (magic != "P6" || !in) out.w = out.h = 0;
  return out;
}

struct Counts {
  std::vector<int> left, right;  // figure pixels in each box's halves
  int outside = 0;
};

Counts count(const Page& page, int boxes, bool cut = false) {
  Counts c{std::vector<int>(boxes), std::vector<int>(boxes), 0};
  for (int y = 0; y < page.h; ++y)
    for (int x = 0; x < page.w; ++x) {
      if (!(cut ? page.cutColoured(x, y) : page.figureColoured(x, y))) continue;
      bool inside = false;
      for (int i = 0; i < boxes; ++i) {
        SheetBox b = worksheetBox(i);
        double px = x / kPxPerPt, py = y / kPxPerPt;
        if (px < b.x || px > b.x + b.w || py < b.y || py > b.y + b.h) continue;
        inside = true;
        ++(px < b.x + b.w / 2 ? c.left : c.right)[i];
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
    for (int n : c.numbers)
      EXPECT_NE(page2.find("(" + std::to_string(n) + ")"), std::string::npos) << n;

    // Page 1: each figure on the left of its box, the right left free to draw in; page 2
    // the same figures, their solids on the right; no figure anywhere else.
    for (int pageNo : {1, 2}) {
      Page page = render(pdf, pageNo);
      ASSERT_NEAR(page.w, kA4W * kPxPerPt, 1);
      ASSERT_NEAR(page.h, kA4H * kPxPerPt, 1);
      Counts k = count(page, 10);
      for (int i = 0; i < 10; ++i) {
        bool used = i < static_cast<int>(c.numbers.size());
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
  for (int n : {1, 9, 2}) EXPECT_NE(page4.find("(" + std::to_string(n) + ")"), std::string::npos);

  // The question: the solid on the left, the level of its cut marked in green across it, the
  // right left free. The answer: the cut through the axis (the figure's colour) on the left,
  // the true shape of the cut across (green) on the right. Nothing outside the three boxes.
  const Page question = render(pdf, 3), answer = render(pdf, 4);
  const Counts qFigure = count(question, 10), qCut = count(question, 10, true);
  const Counts aFigure = count(answer, 10), aCut = count(answer, 10, true);
  for (int i = 0; i < 10; ++i) {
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

}  // namespace
}  // namespace kt
