// The page's アニメーションを保存, on the in-memory screen: the animation runs from the generating
// figure to the moment the simulation went back to the grid, whatever came after, and a new
// simulation starts a new one.
#include "app/simulation_recorder.h"

#include <gtest/gtest.h>

#include "files/picture.h"
#include "gif_read.h"
#include "harness.h"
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
  void frame(const Machine& m, double atMs) override {
    rec.frame(m, atMs + heldMs);
    shown = shownPicture(m);
  }
  void waitBegins(double atMs) override {
    rec.waitBegins(atMs + heldMs);
    heldMs += 1000;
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

}  // namespace
}  // namespace kt
