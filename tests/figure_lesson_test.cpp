// A figure by its number, as a teacher makes its pictures: the run from the grid to the menu
// after the simulation with keys of its own, the animation of the drawing alone, stage
// pictures named by what they show (the screen at the wait after each, for the screen as it
// is), and the picture after K positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "files/animation.h"
#include "lesson/figure_keys.h"
#include "lesson/figure_run.h"
#include "program/figure_records.h"
#include "program/simulation/figures.h"
#include "runtime/glyphs.h"
#include "runtime/sjis.h"
#include "tests/gif_read.h"
#include "tests/simulation_script.h"

namespace kt {
namespace {

constexpr double kPassMs = 0.002;
constexpr int kHoldCs = 200;
// Where the axis mark stands: text column 39, a full-width character, rows 1 to 23.
constexpr int kAxisX0 = 312, kAxisX1 = 327, kAxisY0 = 16, kAxisY1 = 383;

struct Recorded {
  FigureRun run;
  test::GifFile gif;
};

Recorded record(int figure, FigureSettings settings, int at = 0, bool text = false) {
  std::string bytes;
  Animation animation(kPalette, 1, [&](const void* d, std::size_t n) {
    bytes.append(static_cast<const char*>(d), n);
    return true;
  });
  FigureRunOptions o;
  o.settings = settings;
  o.at = at;
  o.text = text;
  o.frame = [&](const Picture& p, Rect r, double ms) { animation.frame(p, r, ms); };
  Recorded r;
  r.run = runFigure(*figureNumbered(figure), o);
  EXPECT_TRUE(animation.finish(r.run.endMs)) << animation.error();
  r.gif = test::parseGif(bytes);
  return r;
}

// The viewer's picture after every frame.
std::vector<Picture> shown(const test::GifFile& gif) {
  std::vector<Picture> out;
  Picture p{gif.w, gif.h, std::vector<ColorIndex>(pixelCount(gif.w, gif.h), 0)};
  for (const test::GifFrame& f : gif.frames) {
    for (int y = 0; y < f.rect.h; ++y)
      for (int x = 0; x < f.rect.w; ++x)
        p.px[pixelIndex(f.rect.x + x, f.rect.y + y, p.w)] = f.px[pixelIndex(x, y, f.rect.w)];
    out.push_back(p);
  }
  return out;
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool inAxis(int x, int y) {
  return x >= kAxisX0 && x <= kAxisX1 && y >= kAxisY0 && y <= kAxisY1;
}

// The drawing and nothing else: no banner row, no hint (9), no menu or text colours (4, 6,
// 7), nothing in the marks' corner, the axis mark's red only where the axis stands.
std::string notDrawingOnly(const Picture& p) {
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      int c = p.at(x, y);
      if (c == 0) continue;
      if (y < 16) return "something in the banner row at y " + std::to_string(y);
      if (x >= 520 && y >= 380) return "a mark in the bottom-right corner";
      if (c == 9 || c == 4 || c == 6 || c == 7) return "colour " + std::to_string(c);
      if (c == 2 && !inAxis(x, y)) return "red outside the axis mark";
    }
  return "";
}

// How long one sweep position stays on the screen, in hundredths of a second, at speed k.
double positionCs(const test::Rules& rule, int k) {
  return static_cast<double>(test::delayPasses(rule, k)) * kPassMs / 10;
}

// What the viewer shows `cs` hundredths of a second in.
Picture pictureAt(const test::GifFile& gif, double cs) {
  std::vector<Picture> pics = shown(gif);
  double t = 0;
  for (std::size_t f = 0; f < gif.frames.size(); ++f) {
    t += gif.frames[f].delayCs;
    if (cs < t) return pics[f];
  }
  return pics.back();
}

TEST(FigureLesson, AnimationRunsFromTheFigureToTheFinishedSolidAtEachSpeed) {
  for (const test::Rules& rule : test::rules()) {
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("figure " + std::to_string(rule.w) + ", speed and interval " +
                   std::to_string(k));
      Recorded r = record(rule.w, {k, k});
      ASSERT_TRUE(r.gif.ok) << r.gif.error;
      ASSERT_TRUE(r.run.reachedMenu);
      const int n = rule.positions[k - 1];
      ASSERT_EQ(r.run.positions, n);
      std::vector<Picture> pics = shown(r.gif);

      // The generating figure alone: its colour and the axis mark.
      for (std::size_t i = 0; i < pics[0].px.size(); ++i) {
        int c = pics[0].px[i], x = static_cast<int>(i) % 640, y = static_cast<int>(i) / 640;
        ASSERT_TRUE(c == 0 || c == 11 || (c == 2 && inAxis(x, y)))
            << "colour " << c << " at " << x << "," << y << " of the first frame";
      }
      for (std::size_t f = 0; f < pics.size(); ++f)
        ASSERT_EQ(notDrawingOnly(pics[f]), "") << "frame " << f;

      // The figure held two seconds; then the positions, each for its delay (a position that
      // adds no pixel stays with the one before); the whole sweep held two seconds.
      const double p = positionCs(rule, k);
      const auto& frames = r.gif.frames;
      EXPECT_NEAR(frames[0].delayCs, kHoldCs, 1);
      std::size_t f = 1;
      long long sweepCs = 0;
      for (; f < frames.size() && frames[f].delayCs < kHoldCs; ++f) {
        double times = std::round(frames[f].delayCs / p);
        EXPECT_GE(times, 1) << "frame " << f;
        EXPECT_NEAR(frames[f].delayCs, times * p, 1) << "frame " << f;
        sweepCs += frames[f].delayCs;
      }
      ASSERT_LT(f, frames.size());
      sweepCs += frames[f].delayCs;
      EXPECT_NEAR(static_cast<double>(sweepCs), static_cast<double>(n * p + kHoldCs), 1.5);
      // Then the outline where there is one, and the thick figure, each held two seconds.
      ASSERT_EQ(frames.size() - f - 1, rule.chords > 0 ? 2u : 1u);
      for (++f; f < frames.size(); ++f) EXPECT_NEAR(frames[f].delayCs, kHoldCs, 1);

      // It ends on the finished figure, the picture --png writes.
      EXPECT_EQ(pics.back(), r.run.picture);
      EXPECT_GT(std::count(pics.back().px.begin(), pics.back().px.end(), 5), 100);
    }
  }
}

// Each stage is what the animation holds at that stage's wait, in either look: the frames,
// each composed only where the screen changed, add up to the whole picture.
TEST(FigureLesson, StagePicturesAreNamedByWhatTheyShow) {
  for (const test::Rules& rule : test::rules()) {
    for (bool text : {false, true}) {
      SCOPED_TRACE("figure " + std::to_string(rule.w) + (text ? " --text" : ""));
      Recorded r = record(rule.w, {}, 0, text);
      std::vector<std::string> names;
      for (const StagePicture& s : r.run.stages) names.push_back(s.name);
      std::vector<std::string> want = {"1-figure", "2-sweep"};
      if (rule.chords > 0) want.push_back("3-outline");
      want.push_back("4-thick");
      EXPECT_EQ(names, want) << "figure " << rule.w;
      double sweepEnd = kHoldCs + rule.positions[0] * positionCs(rule, 1);
      EXPECT_EQ(r.run.stages[0].picture, pictureAt(r.gif, 1));
      EXPECT_EQ(r.run.stages[1].picture, pictureAt(r.gif, sweepEnd + kHoldCs / 2));
      if (rule.chords > 0) {
        EXPECT_EQ(r.run.stages[2].picture, pictureAt(r.gif, sweepEnd + kHoldCs * 1.5));
      }
      // The screen as it is shows the last stage at the wait after it, where there is one.
      if (!text || rule.prompts == 4) {
        EXPECT_EQ(r.run.stages.back().picture, shown(r.gif).back());
      }
    }
  }
}

// Whether a picture holds the text `utf8` drawn as a mark at `at`, scale 1, in `colour` (every
// pixel of its glyphs set, the rest of its cells blank), holds nothing there, or neither.
enum class Mark { Shown, None, Other };
Mark markAt(const Picture& p, Point at, const char* utf8, int colour) {
  Sjis text = sj(utf8);
  bool all = true, none = true;
  int x0 = static_cast<int>(at.x);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    GlyphRef g =
        glyphDouble(static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(text[i + 1]));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        int c = p.at(x0 + x, static_cast<int>(at.y) + y);
        all = all && c == (g.at(x, y) ? colour : 0);
        none = none && c == 0;
      }
    x0 += 16;
  }
  return all ? Mark::Shown : none ? Mark::None : Mark::Other;
}

// The screen as it is (--text): each stage's picture is the screen at the wait for a key that
// follows the stage. Where that is a wait for Enter, the wait mark ▼ stands at (620, 380) in
// colour 11 and the F6 hint Ｆ６で停止 at (520, 382) in colour 9; the figures that go from the
// thick figure straight on to the menu show it there, which has taken the hint away. The
// drawing alone has neither, at any stage.
TEST(FigureLesson, TextStagePicturesAreTheScreenAtTheWaitAfterEach) {
  for (const test::Rules& rule : test::rules()) {
    for (bool text : {true, false}) {
      SCOPED_TRACE("figure " + std::to_string(rule.w) + (text ? " --text" : ""));
      FigureRunOptions o;
      o.text = text;
      FigureRun r = runFigure(*figureNumbered(rule.w), o);
      ASSERT_EQ(r.stages.size(), rule.chords > 0 ? 4u : 3u);
      for (const StagePicture& s : r.stages) {
        // The cylinder and the cone alone wait for Enter after their thick figure.
        bool waits = s.name != "4-thick" || rule.prompts == 4;
        Mark want = text && waits ? Mark::Shown : Mark::None;
        EXPECT_EQ(markAt(s.picture, {620, 380}, "▼", 11), want) << s.name;
        EXPECT_EQ(markAt(s.picture, {520, 382}, "Ｆ６で停止", 9), want) << s.name;
      }
    }
  }
}

TEST(FigureLesson, PictureAtAPositionIsTheFrameShownThen) {
  for (int figure : {1, 5, 8, 9}) {
    const test::Rules& rule = test::rulesOf(figure);
    Recorded whole = record(figure, {2, 2});
    int n = whole.run.positions;
    for (int k : {1, n / 2, n}) {
      SCOPED_TRACE("figure " + std::to_string(figure) + " at " + std::to_string(k));
      Recorded at = record(figure, {2, 2}, k);
      EXPECT_EQ(at.run.picture, pictureAt(whole.gif, kHoldCs + (k - 0.5) * positionCs(rule, 2)));
      // The picture one position earlier differs: K counts positions, not frames.
      if (k > 1) {
        EXPECT_NE(at.run.picture, pictureAt(whole.gif, kHoldCs + (k - 1.5) * positionCs(rule, 2)));
      }
    }
  }
}

TEST(FigureLesson, KeysComeFromTheFigureTableAndMatchTheRoutes) {
  for (const Figure& f : figureRecords())
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("figure " + std::to_string(f.number) + " settings " + std::to_string(k));
      const FigureSettings s{k, 4 - k};
      const std::string toSimulation = test::toFigure(f.number, k, 4 - k);
      std::string keys = routeScript(figureRoute(f, s));
      EXPECT_EQ(words(keys), words(toSimulation + test::enters(test::route(f.number).prompts)));
      // Shorter routes stop at the cell and at the simulation's start.
      EXPECT_EQ(words(routeScript(figureRoute(f, s, RouteTo::Simulation))), words(toSimulation));
      EXPECT_EQ(words(routeScript(figureRoute(f, s, RouteTo::Cell))),
                words(test::route(f.number).arrows));
      // The keys the run types are the ones the script names.
      std::vector<ScriptToken> typed = routeTokens(figureRoute(f, s));
      std::vector<ScriptToken> read = parseScript(keys).tokens;
      ASSERT_EQ(typed.size(), read.size()) << keys;
      for (std::size_t i = 0; i < typed.size(); ++i)
        EXPECT_TRUE(typed[i].key == read[i].key && typed[i].ch == read[i].ch && !typed[i].after)
            << keys << ", key " << i;
    }
}

// From wherever the frame stands, the arrows take the shortest way to the figure's cell and
// never leave the grid.
TEST(FigureLesson, RoutesFromEveryCellReachTheFigure) {
  for (const Figure& f : figureRecords())
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < kGridColumns; ++column) {
        SCOPED_TRACE("figure " + std::to_string(f.number) + " from cell " + std::to_string(column) +
                     "," + std::to_string(row));
        Cell at{column, row};
        const Cell want = cellOf(f.number);
        const std::vector<RouteKey> keys = figureRoute(f, {}, RouteTo::Cell, at);
        for (const RouteKey& k : keys) {
          at.row += k.key == Key::Down ? 1 : k.key == Key::Up ? -1 : 0;
          at.column += k.key == Key::Right ? 1 : k.key == Key::Left ? -1 : 0;
          ASSERT_TRUE(at.row >= 0 && at.row < 2 && at.column >= 0 && at.column < kGridColumns);
        }
        EXPECT_EQ(at.row, want.row);
        EXPECT_EQ(at.column, want.column);
        EXPECT_EQ(keys.size(), static_cast<std::size_t>(std::abs(want.row - row) +
                                                        std::abs(want.column - column)));
      }
}

TEST(FigureLesson, SettingsByTheirNamesInBothLanguages) {
  struct Case {
    std::string name;
    std::optional<int> speed, interval;
  };
  const Case cases[] = {
      {"fast", 1, {}},
      {"normal", 2, 2},
      {"slow", 3, {}},
      {"速い", 1, {}},
      {"普通", 2, 2},
      {"遅い", 3, {}},
      {"wide", {}, 1},
      {"narrow", {}, 3},
      {"広い", {}, 1},
      {"狭い", {}, 3},
      {"Fast", {}, {}},
      {"", {}, {}},
      {"1", {}, {}},
      {"速", {}, {}},
      // As an input method writes them before its kanji are chosen.
      {"はやい", 1, {}},
      {"ふつう", 2, 2},
      {"おそい", 3, {}},
      {"ひろい", {}, 1},
      {"せまい", {}, 3},
      {"ハヤイ", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(speedNamed(c.name), c.speed) << c.name;
    EXPECT_EQ(intervalNamed(c.name), c.interval) << c.name;
  }
}

}  // namespace
}  // namespace kt
