// Pictures as they are written for lessons: colour numbers of what the screen shows, enlarged
// for print, and the paper colours.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "files/paper.h"
#include "files/picture.h"
#include "runtime/palette.h"
#include "tests/harness.h"

namespace kt {
namespace {

Picture numbered(int w, int h) {
  Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.px.push_back(static_cast<ColorIndex>(i % 16));
  return p;
}

TEST(LessonPictures, ColourNumbersAreWhatTheScreenShows) {
  // The settings screen has normal and highlighted text over graphics.
  test::Headless h("ENTER");
  h.run();
  Picture p = shownPicture(h.rt.machine());
  std::vector<std::uint32_t> rgb(kScreenW * kScreenH);
  h.rt.machine().compose(rgb.data());
  ASSERT_EQ(p.px.size(), rgb.size());
  int differ = 0;
  for (std::size_t i = 0; i < rgb.size(); ++i) differ += kPalette[p.px[i]] != rgb[i];
  EXPECT_EQ(differ, 0);
}

TEST(LessonPictures, EnlargedMakesEveryPixelABlock) {
  Picture p = numbered(3, 2);
  for (int n : {1, 2, 8}) {
    Picture e = enlarged(p, n);
    ASSERT_EQ(e.w, 3 * n);
    ASSERT_EQ(e.h, 2 * n);
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) ASSERT_EQ(e.at(x, y), p.at(x / n, y / n)) << n;
  }
}

TEST(LessonPictures, ChangedRectIsTheSmallestThatHoldsEveryChange) {
  struct Case {
    std::vector<std::pair<int, int>> changed;
    Rect want;
  } cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{9, 5}}, {9, 5, 1, 1}},
      {{{2, 1}, {7, 4}}, {2, 1, 6, 4}},
      {{{7, 1}, {2, 4}}, {2, 1, 6, 4}},
      {{{0, 5}, {9, 0}}, {0, 0, 10, 6}},
  };
  Picture a = numbered(10, 6);
  for (const Case& c : cases) {
    Picture b = a;
    for (auto [x, y] : c.changed) b.px[pixelIndex(x, y, 10)] ^= 1;
    Rect r = changedRect(a, b);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
              std::vector<int>({c.want.x, c.want.y, c.want.w, c.want.h}));
    if (!r.empty()) {
      EXPECT_EQ(cropped(b, r).at(0, 0), b.at(r.x, r.y));
    }
  }
}

double grey(std::uint32_t rgb) {
  return 0.299 * (rgb >> 16 & 255) + 0.587 * (rgb >> 8 & 255) + 0.114 * (rgb & 255);
}

// Printed on a black-and-white printer, the roles stay apart: the page, the far and the near
// half of the ellipses (3, 11), the thick figure (5) and the outline (15).
TEST(LessonPictures, PaperColoursStayApartInGrey) {
  const std::size_t roles[] = {0, 3, 11, 5, 15};
  for (std::size_t a : roles) {
    for (std::size_t b : roles) {
      if (a >= b) continue;
      EXPECT_GE(std::fabs(grey(kPaperPalette[a]) - grey(kPaperPalette[b])), 40)
          << "colours " << a << " and " << b;
    }
  }
  // A light page with everything else darker: lines and texts show on it.
  for (std::size_t c = 1; c < 16; ++c)
    EXPECT_LE(grey(kPaperPalette[c]), grey(kPaperPalette[0]) - 60) << c;
  EXPECT_EQ(kPaperPalette[0], 0xFFFFFFu);
  EXPECT_EQ(kPaperPalette[15], 0x000000u);
}

}  // namespace
}  // namespace kt
