// The animation writer: what a viewer of the GIF sees, frame by frame and over time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/animation.h"
#include "files/paper.h"
#include "runtime/palette.h"
#include "tests/gif_read.h"

namespace kt {
namespace {

using test::GifFile;
using test::parseGif;

Picture blank(int w = 64, int h = 40, ColorIndex c = 0) {
  return {w, h, std::vector<ColorIndex>(pixelCount(w, h), c)};
}

// Works on its own copy, so the picture passed in stays usable as the earlier frame. The rectangle
// must lie inside the picture, as nothing is clipped.
Picture withBox(Picture p, Rect r, ColorIndex c) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) p.px[pixelIndex(x, y, p.w)] = c;
  return p;
}

struct Shown {
  Picture pic;
  // When the picture appears, counted from the start, not how long it lasts. Its duration follows
  // from the next entry or from endMs.
  double ms;
};

// Runs the pictures through Animation and reads the result back with parseGif, so the tests judge
// the finished file. The checks inside are EXPECT because gtest's ASSERT can't be used in a
// function that returns a value.
GifFile animate(const std::vector<Shown>& shown, double endMs, int scale = 1,
                const std::array<std::uint32_t, 16>& palette = kPalette) {
  std::string bytes;
  // The sink is handed the file in pieces and appends them. It captures bytes by reference, so
  // bytes is declared before the Animation.
  Animation a(palette, scale, [&](const void* d, std::size_t n) {
    bytes.append(static_cast<const char*>(d), n);
    return true;
  });
  for (auto& s : shown) a.frame(s.pic, s.ms);
  EXPECT_TRUE(a.finish(endMs)) << a.error();
  GifFile g = parseGif(bytes);
  EXPECT_TRUE(g.ok) << g.error;
  return g;
}

// A distinct picture for frame k: one more pixel lit per frame.
Picture step(int k) {
  Picture p = blank();
  // step(0) already has one pixel lit and so differs from blank(). The 64 x 40 picture has 2560
  // pixels, enough for the 100 steps used below.
  for (int i = 0; i <= k; ++i) p.px[static_cast<std::size_t>(i)] = 11;
  return p;
}

std::vector<int> delays(const GifFile& g) {
  std::vector<int> d;
  for (auto& f : g.frames) d.push_back(f.delayCs);
  return d;
}

// Delays are rounded from the time since the first frame, so they never drift; frames that
// would last under 2 hundredths give way to the next picture.
TEST(GifAnimation, DelaysCarryTheRoundingAndDropTooShortFrames) {
  // The 15 ms case in hundredths: the times 0, 15, 30, 45, 60 and 75 ms round to 0, 2, 3, 5, 6 and
  // 8. Step 1 would last from 2 to 3, so step 2 takes its place and runs from 2 to 5. Step 3 would
  // last from 5 to 6, so step 4 runs from 5 to 8. The delays 2, 3, 3 still add up to 8.
  struct Case {
    const char* name;
    std::vector<double> times;
    double end;
    std::vector<int> delays;
    std::vector<int> shownSteps;  // which pictures end up as frames
  } cases[] = {
      {"fast sweep, 40.202 ms a position, then a 2 s hold",
       {0, 40.202, 80.404, 120.606},
       2120.606,
       {4, 4, 4, 200},
       {0, 1, 2, 3}},
      {"15 ms frames", {0, 15, 30, 45, 60}, 75, {2, 3, 3}, {0, 2, 4}},
      {"60 Hz", {0, 1000.0 / 60, 2000.0 / 60, 50}, 200.0 / 3, {2, 3, 2}, {0, 2, 3}},
      {"a last frame shown at the very end still counts", {0, 100}, 100, {10, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Shown> shown;
    for (std::size_t k = 0; k < c.times.size(); ++k) shown.push_back({step(int(k)), c.times[k]});
    GifFile g = animate(shown, c.end);
    EXPECT_EQ(delays(g), c.delays);
    ASSERT_EQ(g.frames.size(), c.shownSteps.size());
    for (std::size_t i = 0; i < c.shownSteps.size(); ++i)
      EXPECT_EQ(g.after(i), step(c.shownSteps[i])) << "frame " << i;
  }
}

TEST(GifAnimation, ManySweepPositionsKeepTheTotalTime) {
  std::vector<Shown> shown;
  // 40.202 ms a position. Rounding each delay alone would give 100 x 4 = 400 hundredths, but the
  // true total of 4020.2 ms rounds to 402, so two of the frames have to last 5.
  const double stepMs = 20101 * 0.002;  // a fast sweep position
  for (int k = 0; k < 100; ++k) shown.push_back({step(k), k * stepMs});
  GifFile g = animate(shown, 100 * stepMs);
  ASSERT_EQ(g.frames.size(), 100u);
  EXPECT_EQ(g.totalCs(), std::llround(100 * stepMs / 10));
  for (auto& f : g.frames) EXPECT_TRUE(f.delayCs == 4 || f.delayCs == 5) << f.delayCs;
}

TEST(GifAnimation, AnUnchangedPictureLengthensTheFrameBefore) {
  Picture a = blank(), b = withBox(blank(), {3, 4, 5, 6}, 15);
  // The three showings of a merge into one frame from 0 to 120 ms, and b takes the last 40 ms.
  GifFile g = animate({{a, 0}, {a, 40}, {a, 80}, {b, 120}}, 160);
  EXPECT_EQ(delays(g), (std::vector<int>{12, 4}));
}

TEST(GifAnimation, APictureThatComesBackIsHeldByAnUnchangedPixel) {
  Picture a = blank(), b = withBox(blank(), {1, 1, 2, 2}, 3), c = withBox(blank(), {9, 9, 1, 1}, 5);
  // b lasts 10 ms and gives way to a, which the file already shows.
  GifFile g = animate({{a, 0}, {b, 50}, {a, 60}, {c, 100}}, 200);
  // a's first frame ends at 50 ms. The time from 50 to 100 ms goes to a second frame that still
  // shows a, and c has the last 100 ms.
  EXPECT_EQ(delays(g), (std::vector<int>{5, 5, 10}));
  EXPECT_EQ(g.after(1), a);
  EXPECT_EQ(g.last(), c);
}

TEST(GifAnimation, EachFrameStoresOnlyTheChangedRectangle) {
  Picture a = withBox(blank(), {0, 0, 64, 1}, 11);
  Picture b = withBox(withBox(a, {10, 5, 3, 2}, 3), {20, 30, 1, 1}, 5);
  GifFile g = animate({{a, 0}, {b, 40}}, 80);
  ASSERT_EQ(g.frames.size(), 2u);
  EXPECT_EQ(g.w, 64);
  EXPECT_EQ(g.h, 40);
  Rect first = g.frames[0].rect, second = g.frames[1].rect;
  EXPECT_EQ(std::vector<int>({first.x, first.y, first.w, first.h}),
            std::vector<int>({0, 0, 64, 40}));
  // The smallest rectangle round both changes: columns 10 to 20 are 11 wide and rows 5 to 30 are
  // 26 high.
  EXPECT_EQ(std::vector<int>({second.x, second.y, second.w, second.h}),
            std::vector<int>({10, 5, 11, 26}));
  // A frame that stores only part of the screen relies on the earlier pixels staying in place.
  for (auto& f : g.frames) EXPECT_EQ(f.disposal, DISPOSE_DO_NOT);
  EXPECT_EQ(g.last(), b);
  EXPECT_TRUE(g.loops);
}

TEST(GifAnimation, CarriesTheGivenPalette) {
  for (const auto* palette : {&kPalette, &kPaperPalette}) {
    GifFile g = animate({{step(0), 0}}, 100, 1, *palette);
    // Order matters as well as content, since the pixels are stored as positions in this table.
    EXPECT_EQ(g.palette, std::vector<std::uint32_t>(palette->begin(), palette->end()));
  }
}

TEST(GifAnimation, ScaleWritesEveryPixelAsABlock) {
  Picture a = blank(), b = withBox(blank(), {10, 5, 3, 2}, 3);
  GifFile g = animate({{a, 0}, {b, 40}}, 80, 3);
  EXPECT_EQ(g.w, 192);
  EXPECT_EQ(g.h, 120);
  ASSERT_EQ(g.frames.size(), 2u);
  Rect r = g.frames[1].rect;
  // Position and size both grow by the scale: 10, 5, 3, 2 times 3.
  EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}), std::vector<int>({30, 15, 9, 6}));
  EXPECT_EQ(g.last(), enlarged(b, 3));
}

TEST(GifAnimation, AWaitLongerThanOneFrameCanHoldKeepsItsTime) {
  Picture a = step(0), b = step(1);
  const double waitMs = 800'000;  // over the 655.35 s one GIF delay can carry
  GifFile g = animate({{a, 0}, {b, waitMs}}, waitMs + 40);
  // 800,000 ms is 80,000 hundredths, too many for one 16-bit delay, so a is spread over several
  // frames. The last 40 ms add 4.
  EXPECT_EQ(g.totalCs(), 80'004);
  for (auto& f : g.frames) EXPECT_LE(f.delayCs, 65535);
  EXPECT_EQ(g.frames.back().delayCs, 4);
  EXPECT_EQ(g.after(g.frames.size() - 2), a);
  EXPECT_EQ(g.last(), b);
}

TEST(GifAnimation, AFailingSinkIsReported) {
  Animation a(kPalette, 1, [](const void*, std::size_t) { return false; });
  // The result of frame() isn't looked at here: a failed write must still show in finish() and
  // error().
  a.frame(step(0), 0);
  a.frame(step(1), 40);
  EXPECT_FALSE(a.finish(80));
  EXPECT_NE(a.error(), "");
}

TEST(GifAnimation, NothingShownIsAnError) {
  // This sink accepts everything, so the error can come only from finishing without a single
  // frame.
  Animation a(kPalette, 1, [](const void*, std::size_t) { return true; });
  EXPECT_FALSE(a.finish(0));
  EXPECT_NE(a.error(), "");
}

}  // namespace
}  // namespace kt
