// どの図形？'s pictures and hints: the solid as the simulation leaves it without its generating
// figure, the miniatures clear of the grid's frame, and the hints from the figures' shapes.
#include "lesson/quiz_pictures.h"

#include <gtest/gtest.h>

#include "lesson/figure_run.h"

namespace kt {
namespace {

TEST(QuizPictures, HintsFollowTheFiguresStatedShapes) {
  // Rectangle, triangles, trapezoid and half-disc on the axis; the same apart from it, a
  // circle and a half-disc standing off it.
  const struct {
    int figure;
    bool touches, round;
  } kCases[] = {{1, true, false}, {2, true, false},  {3, true, false},  {4, true, false},
                {5, true, true},  {6, false, false}, {7, false, false}, {8, false, false},
                {9, false, true}, {10, false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure));
    EXPECT_EQ(touchesAxis(*figureNumbered(c.figure)), c.touches);
    EXPECT_EQ(hasRoundEdge(*figureNumbered(c.figure)), c.round);
  }
}

TEST(QuizPictures, TheSolidIsTheSimulationsWithoutItsGeneratingFigure) {
  for (const Figure& f : figureRecords()) {
    SCOPED_TRACE(f.name);
    FigureRunOptions o;
    FigureRun real = runFigure(f, o);
    // The last stage before the thick figure: the outline, or the sweep where there is none.
    const Picture& before = real.stages[real.stages.size() - 2].picture;
    Picture solid = quizSolid(f);
    ASSERT_EQ(solid.px.size(), before.px.size());
    int missing = 0, lit = 0;
    for (std::size_t i = 0; i < solid.px.size(); ++i) {
      lit += solid.px[i] != 0;
      if (solid.px[i] == before.px[i]) continue;
      // Only the generating figure's own pixels may be missing, nothing may be added.
      ASSERT_EQ(solid.px[i], 0) << "pixel " << i % kScreenW << "," << i / kScreenW << " was "
                                << int(before.px[i]) << " figure " << int(real.figureDrawing.px[i]);
      ASSERT_NE(real.figureDrawing.px[i], 0) << "pixel " << i << " is not the figure's";
      ++missing;
    }
    EXPECT_GT(missing, 0) << "the figure is not left out";
    EXPECT_GT(lit, 2000) << "the solid is drawn";
    EXPECT_EQ(finishedSolid(f), real.solidDrawing) << "the finished drawing, as --section draws on";
  }
}

TEST(QuizPictures, MiniaturesHoldTheirFigureAndNoneOfTheFrame) {
  Picture grid = gridPicture();
  ASSERT_EQ(grid.w, kScreenW);
  for (const Figure& f : figureRecords()) {
    SCOPED_TRACE(f.name);
    Rect r = miniatureRect(f);
    const Point o = cellCorner(cellOf(f.number));
    // Every pixel of the miniature's strokes (x 1 to 64, y 16 to 96 of its cell) is inside.
    const int ox = static_cast<int>(o.x), oy = static_cast<int>(o.y);
    for (int y = oy + 16; y <= oy + 96; ++y)
      for (int x = ox + 1; x <= ox + 64; ++x)
        if (grid.at(x, y)) {
          ASSERT_TRUE(x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
        }
    // The frame's box, at every cell it can stand on, crosses no miniature.
    for (int yi = 0; yi <= 1; ++yi)
      for (int xi = 0; xi <= 4; ++xi) {
        const int x0 = 20 + 120 * xi, x1 = 140 + 120 * xi, y0 = 120 + 120 * yi, y1 = 248 + 120 * yi;
        auto inside = [&](int x, int y) {
          return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        };
        for (int x = x0; x <= x1; ++x) EXPECT_FALSE(inside(x, y0) || inside(x, y1));
        for (int y = y0; y <= y1; ++y) EXPECT_FALSE(inside(x0, y) || inside(x1, y));
      }
  }
}

}  // namespace
}  // namespace kt
