// --gif: the run as an animated GIF, frame for frame what the window shows and held as long:
// each sweep position one frame for its delay, each wait for a key held for --hold seconds,
// and the last frame the --png picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gif_read.h"
#include "tests/lesson_files.h"
#include "tests/simulation_script.h"

namespace kt {
namespace {

using test::GifFile;
using test::Rgb;

Rgb rgbOf(const GifFile& g, const Picture& p) {
  Rgb out{p.w, p.h, {}};
  for (ColorIndex c : p.px) out.px.push_back(g.palette.at(c));
  return out;
}

// The sweep of figure w by its rules: where H starts, its step, and the passes of the delay
// after each position.
struct Sweep {
  float start, step;
  double passes;
};

Sweep sweepOf(int w, int speed, int interval) {
  const test::Rules& r = test::rulesOf(w);
  return {test::sweepStart(r, interval), test::sweepStep(r, interval),
          static_cast<double>(test::delayPasses(r, speed))};
}

int positions(const Sweep& s) {
  const float limit = static_cast<float>(2.0 * test::kPi);
  int n = 0;
  float h = s.start;
  do {
    ++n;
    h = static_cast<float>(h + s.step);
  } while (h <= limit);
  return n;
}

// The index of the first frame at or after `from` that shows `want`, or -1.
int findFrame(const GifFile& g, const Rgb& want, int from) {
  for (int i = from; i < static_cast<int>(g.frames.size()); ++i)
    if (rgbOf(g, g.after(static_cast<std::size_t>(i))) == want) return i;
  return -1;
}

// A position that changes nothing on the screen (its lines lie on earlier ones, as in a few
// positions of figures 8 and 9) leaves the picture as it was: the frame before it lasts for
// both. Every other position is a frame of its own.
TEST(GifRun, EverySweepPositionIsOneFrameHeldForItsDelay) {
  struct Case {
    int figure, speed, interval;
    bool everyPositionChanges;
  } cases[] = {{1, 1, 1, true}, {1, 3, 3, true},  {2, 2, 1, true},
               {5, 1, 2, true}, {8, 1, 1, false}, {9, 2, 3, false}};
  test::TempDir dir("gif-run");
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure) + ", speed " + std::to_string(c.speed) +
                 ", interval " + std::to_string(c.interval));
    const std::string toFigure = test::toFigure(c.figure, c.speed, c.interval);
    const std::string keys = toFigure + test::enters(2);  // to the outline's wait
    std::string gif = dir / "run.gif", png = dir / "run.png";
    ASSERT_EQ(test::runKaitentai("--headless --keys '" + keys + "' --gif " + gif + " --png " + png),
              0);
    GifFile g = test::parseGif(test::readFile(gif));
    ASSERT_TRUE(g.ok) << g.error;
    ASSERT_EQ(g.w, 640);
    ASSERT_EQ(g.h, 400);
    EXPECT_EQ(g.palette.size(), 16u);
    EXPECT_TRUE(g.loops);

    EXPECT_EQ(rgbOf(g, g.last()), test::readPng(png)) << "the last frame is not the --png picture";

    int figure = findFrame(g, test::headlessPng(toFigure, dir), 0);
    ASSERT_GE(figure, 0) << "no frame shows the generating figure";
    EXPECT_NEAR(g.frames[static_cast<std::size_t>(figure)].delayCs, 200, 1)
        << "the wait is not held for 2 s";
    int done = findFrame(g, test::headlessPng(toFigure + test::enters(1), dir), figure);
    ASSERT_GE(done, 0) << "no frame shows the finished sweep";

    const Sweep s = sweepOf(c.figure, c.speed, c.interval);
    const double cs = s.passes * 0.002 / 10;  // 2 us a delay pass
    int shownPositions = 0;
    long long total = 0;
    for (int i = figure + 1; i < done; ++i) {
      const int d = g.frames[static_cast<std::size_t>(i)].delayCs;
      const long m = std::lround(d / cs);  // positions this frame stands for
      // The last position also carries the wait prompt's 501 passes.
      EXPECT_LE(std::fabs(d - static_cast<double>(m) * cs), 1.11)
          << "frame " << i << " of " << d << " cs";
      EXPECT_GE(m, 1) << "frame " << i;
      shownPositions += static_cast<int>(m);
      total += d;
    }
    EXPECT_EQ(shownPositions, positions(s));
    EXPECT_NEAR(static_cast<double>(total), static_cast<double>(positions(s)) * cs, 1.2);
    if (c.everyPositionChanges) {
      EXPECT_EQ(done - figure - 1, positions(s));
    }
  }
}

TEST(GifRun, APauseAndTheHoldAreWhatTheClassSees) {
  test::TempDir dir("gif-pause");
  // F6 after the fifth position of the fast cylinder's sweep; Enter then goes on.
  const std::string toFigure = test::toFigure(1, 1, 1);
  const std::string keys = toFigure + " ENTER F6@" + std::to_string(4 * 20101 + 100) + " ENTER";
  std::string gif = dir / "pause.gif";
  ASSERT_EQ(test::runKaitentai("--headless --keys '" + keys + "' --gif " + gif + " --hold 0.5"), 0);
  GifFile g = test::parseGif(test::readFile(gif));
  ASSERT_TRUE(g.ok) << g.error;
  int figure = findFrame(g, test::headlessPng(toFigure, dir), 0);
  ASSERT_GE(figure, 0);
  EXPECT_NEAR(g.frames[static_cast<std::size_t>(figure)].delayCs, 50, 1);
  // Five positions of 4 cs; the poll after the sixth's lines takes F6, and the paused picture
  // is held like any wait; then the sixth position's own delay, and the rest.
  std::vector<int> d;
  for (std::size_t i = static_cast<std::size_t>(figure) + 1; i < g.frames.size(); ++i)
    d.push_back(g.frames[i].delayCs);
  ASSERT_GE(d.size(), 8u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(d[i], 4) << i;
  EXPECT_NEAR(d[5], 50, 1) << "the paused sweep is not held";
  EXPECT_EQ(d[6], 4);
}

}  // namespace
}  // namespace kt
