// The page's アニメーションを保存, on the in-memory screen: the animation runs from the generating
// figure to the moment the simulation went back to the grid, whatever came after, and a new
// simulation starts a new one; and the page's 振り返り, any sweep position shown again.
#include "lesson/simulation_recorder.h"

#include <gtest/gtest.h>

#include "files/picture.h"
#include "gif_read.h"
#include "harness.h"
#include "lesson/figure_run.h"
#include "program/figure_records.h"
#include "program/routines.h"
#include "simulation_script.h"

namespace kt {
namespace {

// The program with the recorder wired as the page wires it. A pupil looks at each prompt for
// a second before pressing Enter; the in-memory screen's waits take no time of their own.
struct Recorded : FrameSink {
  test::Headless h;
  SimulationRecorder rec;
  std::vector<bool> offered;
  double heldMs = 0;
  Picture shown, atHandover;
  // At each wait within the sweep (a pause): the positions then, and the latest as shown again.
  std::vector<int> pausedAt;
  std::vector<Picture> pausedLooks, pausedShown;
  bool sweeping = false;
  void frame(const Machine& m, double atMs) override {
    rec.frame(m, atMs + heldMs);
    shown = shownPicture(m);
  }
  void waitBegins(double atMs) override {
    rec.waitBegins(atMs + heldMs);
    heldMs += 1000;
    if (!sweeping) return;
    pausedAt.push_back(rec.positions());
    pausedLooks.push_back(rec.positionPicture(rec.positions()));
    pausedShown.push_back(shown);
  }
  explicit Recorded(const std::string& keys) : h(keys) {
    h.rt.setFrameSink(this);
    rec.availabilityChanged = [this](bool yes) { offered.push_back(yes); };
    h.p.onContinue = [this](const Program&, Routine r) {
      if (r == SIMULATE) rec.simulationBegins();
      if (r == FIGSEL || r == MAINFLOW) {
        rec.simulationEnds();
        if (atHandover.px.empty()) atHandover = shown;
      }
    };
    h.p.onDrawn = [this](const Program&, Drawn what) {
      if (what == Drawn::SweepPosition) {
        sweeping = true;
        rec.positionDrawn();
      }
      if (what == Drawn::Sweep) {
        sweeping = false;
        rec.sweepEnded();
      }
    };
    h.run();
  }
  test::GifFile gif() {
    std::string bytes = rec.gif(kPalette);
    return test::parseGif(bytes);
  }
};

int differing(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.px.size() && i < b.px.size(); ++i) n += a.px[i] != b.px[i];
  return n;
}

Picture pictureAfter(const std::string& keys) {
  test::Headless h(keys);
  h.run();
  return shownPicture(h.rt.machine());
}

TEST(SimulationRecorder, FromTheFigureToTheGridAndNothingAfter) {
  const std::string toFigure = test::toFigure(1, 1, 1);
  const std::string toMenu = toFigure + test::enters(test::route(1).prompts);
  Recorded r(toMenu + " DOWN ENTER RIGHT RIGHT RIGHT DOWN LEFT");
  ASSERT_TRUE(r.rec.available());
  test::GifFile g = r.gif();
  ASSERT_TRUE(g.ok) << g.error;
  ASSERT_GT(g.frames.size(), 100u) << "every sweep position and the stages";
  EXPECT_EQ(differing(g.after(0), pictureAfter(toFigure)), 0)
      << "it starts at the generating figure";
  // It ends on the menu as it was left, held for the last pause.
  EXPECT_EQ(g.last(), r.atHandover);
  EXPECT_EQ(g.frames.back().delayCs, 200);
  Picture grid = pictureAfter(toMenu + " DOWN ENTER RIGHT");
  for (std::size_t k = 0; k < g.frames.size(); ++k) ASSERT_NE(g.after(k), grid) << "frame " << k;
}

TEST(SimulationRecorder, OfferedOnlyOnceTheFigureIsShownAndAfreshForEachSimulation) {
  // Nothing before the first simulation's figure.
  EXPECT_FALSE(Recorded("ENTER ENTER").rec.available());
  // The same figure again: the second simulation replaces the first.
  const std::string once = test::toFigure(1, 1, 1) + test::enters(test::route(1).prompts);
  Recorded twice(once + " ENTER" + test::enters(test::route(1).prompts));
  EXPECT_EQ(twice.offered, (std::vector<bool>{true, false, true}));
  Recorded single(once);
  test::GifFile a = twice.gif(), b = single.gif();
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.frames.size(), b.frames.size());
  EXPECT_EQ(a.after(0), b.after(0));
}

TEST(SimulationRecorder, EveryFigureFitsThePagesMemoryWithRoomToSpare) {
  // The narrowest interval makes the most positions.
  for (int w = 1; w <= 10; ++w) {
    SCOPED_TRACE("figure " + std::to_string(w));
    Recorded r(test::toFigure(w, 1, 3) + test::enters(test::route(w).prompts));
    ASSERT_TRUE(r.rec.available());
    EXPECT_LT(r.rec.bytesKept(), SimulationRecorder::kMostBytes * 3 / 4);
  }
}

// The headless program's picture after k sweep positions, text layer and marks included.
Picture atPosition(int w, int speed, int k) {
  FigureRunOptions o;
  o.settings = {speed, 1};
  o.text = true;
  o.at = k;
  return runFigure(*figureNumbered(w), o).picture;
}

TEST(SimulationRecorder, AnyPositionOfTheLastSweepShownAgainAsItWasShown) {
  for (int w : {1, 6, 10})
    for (int speed = 1; speed <= 3; ++speed) {
      SCOPED_TRACE("figure " + std::to_string(w) + ", speed " + std::to_string(speed));
      Recorded r(test::toFigure(w, speed, 1) + test::enters(test::route(w).prompts));
      FigureRunOptions o;
      o.settings = {speed, 1};
      const int n = runFigure(*figureNumbered(w), o).positions;
      ASSERT_EQ(r.rec.positions(), n);
      for (int k = 1; k <= n; ++k)
        ASSERT_EQ(differing(r.rec.positionPicture(k), atPosition(w, speed, k)), 0)
            << "position " << k << " of " << n;
      EXPECT_EQ(r.rec.positionPicture(0).px, std::vector<ColorIndex>(640 * 400, 0)) << "none";
      EXPECT_EQ(r.rec.positionPicture(n + 1).px, std::vector<ColorIndex>(640 * 400, 0));
    }
}

TEST(SimulationRecorder, APauseShowsItsPositionAsNowAndLeavesNoMarkOnItAfterwards) {
  const int w = 1, speed = 2;
  // F6 typed during the eleventh position's delay is polled at the twelfth: ten delays of
  // normal speed's 40102 passes (0 to 40101) and 20 more after the Enter that starts the sweep.
  const std::string keys = test::toFigure(w, speed, 1) + " ENTER F6@" +
                           std::to_string(10 * 40102 + 20) + " ENTER" +
                           test::enters(test::route(w).prompts - 1);
  Recorded r(keys);
  ASSERT_EQ(r.pausedAt, (std::vector<int>{12})) << "one wait, at the pause";
  for (std::size_t i = 0; i < r.pausedAt.size(); ++i)
    EXPECT_EQ(differing(r.pausedLooks[i], r.pausedShown[i]), 0) << "as the paused screen is";
  for (int k : {11, 12, 13})
    EXPECT_EQ(differing(r.rec.positionPicture(k), atPosition(w, speed, k)), 0) << k;
  // Nothing of a new simulation's sweep is there until it is drawn.
  Recorded again(keys + " ENTER");
  EXPECT_EQ(again.rec.positions(), 0);
}

}  // namespace
}  // namespace kt
