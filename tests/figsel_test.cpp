#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/raster.h"
#include "tests/figure_rules.h"
#include "tests/harness.h"

namespace kt {
namespace {

using test::Headless;

void xorFrame(Framebuffer& fb, int xi, int yi) {
  raster::box(fb, {20.0f + 120 * xi, 120.0f + 120 * yi}, {140.0f + 120 * xi, 248.0f + 120 * yi}, 9,
              DrawMode::Xor);
}

// The grid as first drawn, without its frame.
Framebuffer gridWithoutFrame() {
  Headless h("");
  h.run();
  Framebuffer fb = h.rt.graphics();
  xorFrame(fb, 0, 0);
  return fb;
}

TEST(FigureGrid, MovesEdgesAndBeeps) {
  struct Case {
    const char* keys;
    int xi, yi, beeps;
  } cases[] = {
      {"", 0, 0, 0},
      {"LEFT", 0, 0, 1},
      {"UP", 0, 0, 1},
      {"DOWN", 0, 1, 0},
      {"DOWN DOWN", 0, 1, 1},
      {"RIGHT RIGHT RIGHT RIGHT", 4, 0, 0},
      {"RIGHT RIGHT RIGHT RIGHT RIGHT", 4, 0, 1},  // never jumps to the other edge
      {"DOWN RIGHT UP LEFT", 0, 0, 0},
      {"DOWN RIGHT RIGHT RIGHT RIGHT RIGHT DOWN", 4, 1, 2},
      {"a 1 F2 F3 F6", 0, 0, 5},
  };
  const Framebuffer base = gridWithoutFrame();
  for (const Case& c : cases) {
    Headless h(c.keys);
    EXPECT_EQ(h.run(), RunStopped::Reason::ScriptDone);
    EXPECT_EQ(h.p.v.XI, c.xi) << c.keys;
    EXPECT_EQ(h.p.v.YI, c.yi) << c.keys;
    EXPECT_EQ(h.backend.beeps(), c.beeps) << c.keys;
    // Exactly one frame, on the current cell, and the picture under old frames intact.
    Framebuffer expected = base;
    xorFrame(expected, c.xi, c.yi);
    EXPECT_TRUE(h.rt.graphics().pixels() == expected.pixels()) << c.keys;
  }
}

TEST(FigureGrid, EnterGivesTheFigureNumberOfTheCell) {
  struct Case {
    const char* moves;
    float w;
  } cases[] = {
      {"", 1},
      {"RIGHT", 2},
      {"RIGHT RIGHT RIGHT RIGHT", 5},
      {"DOWN", 6},
      {"DOWN RIGHT RIGHT", 8},
      {"DOWN RIGHT RIGHT RIGHT RIGHT", 10},
  };
  for (const Case& c : cases) {
    Headless h(std::string(c.moves) + " ENTER ENTER ENTER");
    h.stopAt = SIMULATE;
    h.run();
    ASSERT_EQ(h.visited.back(), SIMULATE) << c.moves;
    EXPECT_EQ(h.atStop.W, c.w) << c.moves;
  }
}

TEST(FigureGrid, EveryEntryStartsOnFigureOne) {
  // Choose figure 8, abandon the settings: the main flow brings the grid back at (0, 0).
  Headless h("DOWN RIGHT RIGHT ENTER 4 ENTER");
  h.run();
  EXPECT_EQ(h.p.v.XI, 0);
  EXPECT_EQ(h.p.v.YI, 0);
  Framebuffer expected = gridWithoutFrame();
  xorFrame(expected, 0, 0);
  EXPECT_TRUE(h.rt.graphics().pixels() == expected.pixels());
}

TEST(FigureGrid, F10EndsTheProgramAtOnce) {
  Headless h("RIGHT F10");
  EXPECT_EQ(h.run(), RunStopped::Reason::ProgramEnd);
  EXPECT_EQ(h.ops.back().op, "end");
  EXPECT_EQ(h.ops[h.ops.size() - 2].op, "input");
  EXPECT_EQ(h.backend.beeps(), 0);
}

TEST(FigureGrid, ScreenAsDrawn) {
  Headless h("");
  h.run();
  const TextPlane& t = h.rt.text();
  EXPECT_EQ(test::rowText(t, 5), "     回転させる図形を↑↓←→で選択し,エンターキ－を押しましょう");
  EXPECT_EQ(test::rowText(t, 23), std::string(65, ' ') + "Ｆ１０  終了");
  EXPECT_EQ(t.cell(5, 5).color, 5);
  EXPECT_EQ(t.cell(65, 23).color, 5);
  for (int row : {0, 3})
    for (int col = 0; col < 80; ++col) {
      EXPECT_EQ(t.cell(col, row).code, '*');
      EXPECT_EQ(t.cell(col, row).color, col % 2 ? 5 : 4);
    }
  EXPECT_EQ(h.p.v.PI, 3.14159f);
  EXPECT_EQ(h.rt.textColor(), 7);
  // Ten axis lines, one per cell, x = 32 + 128 * column, from y = 128 + 128 * row, 112 long.
  int axes = 0;
  for (auto& op : h.only("line")) {
    if (op.has("x1") && op.f("x1") == op.f("x2") && op.f("y2") - op.f("y1") == 112) {
      EXPECT_EQ((int(op.f("x1")) - 32) % 128, 0);
      EXPECT_EQ((int(op.f("y1")) - 128) % 128, 0);
      EXPECT_EQ(op.i("color"), 11);
      ++axes;
    }
  }
  EXPECT_EQ(axes, 10);
  // The titles: large text with its shadow 2 left and 1 down, over the first copy.
  auto symbols = h.only("symbol");
  ASSERT_GE(symbols.size(), 4u);
  const TraceOp& title = symbols[symbols.size() - 2];
  const TraceOp& shadow = symbols.back();
  EXPECT_EQ(title.s("text"), "サンプル図形の回転シミュレ－ション");
  EXPECT_EQ(shadow.s("text"), title.s("text"));
  EXPECT_EQ(title.f("x"), 20);
  EXPECT_EQ(title.f("y"), 16);
  EXPECT_EQ(shadow.f("x"), 18);
  EXPECT_EQ(shadow.f("y"), 17);
  EXPECT_EQ(title.i("color"), 11);
  EXPECT_EQ(shadow.i("color"), 15);
  EXPECT_EQ(title.f("sx"), 2);
  EXPECT_EQ(shadow.f("sy"), 2);
  // The frame: a box in exclusive-or, colour 9, last thing drawn before the key wait.
  auto lines = h.only("line");
  const TraceOp& frame = lines.back();
  EXPECT_EQ(frame.i("box"), 1);
  EXPECT_EQ(frame.i("mode"), 4);
  EXPECT_EQ(frame.i("color"), 9);
  EXPECT_EQ(frame.f("x1"), 20);
  EXPECT_EQ(frame.f("y1"), 120);
  EXPECT_EQ(frame.f("x2"), 140);
  EXPECT_EQ(frame.f("y2"), 248);
}

// Each cell shows its figure's miniature as the rules give it, in colour 11, the figures in
// the order of their numbers.
TEST(FigureGrid, EachCellShowsItsFiguresMiniature) {
  Headless h("");
  h.run();
  // What the grid draws after its ten axis lines, up to the frame.
  std::vector<TraceOp> drawn;
  int axes = 0;
  for (const TraceOp& op : h.ops) {
    if (op.op != "line" && op.op != "circle") continue;
    if (axes < 10) {
      axes += op.op == "line" && op.f("y2") - op.f("y1") == 112;
      continue;
    }
    drawn.push_back(op);
  }
  ASSERT_FALSE(drawn.empty());
  drawn.pop_back();  // the frame

  std::size_t k = 0;
  for (const test::Rules& r : test::rules()) {
    std::istringstream strokes(r.miniature);
    for (std::string stroke; std::getline(strokes, stroke, ';');) {
      SCOPED_TRACE(std::string(r.name) + ": " + stroke);
      ASSERT_LT(k, drawn.size());
      const TraceOp& op = drawn[k++];
      std::istringstream in(stroke);
      std::string kind;
      in >> kind;
      EXPECT_EQ(op.i("color"), 11);
      if (kind == "arc") {
        float x, y, rad, start, end;
        in >> x >> y >> rad >> start >> end;
        ASSERT_EQ(op.op, "circle");
        EXPECT_EQ(op.f("x"), x);
        EXPECT_EQ(op.f("y"), y);
        EXPECT_EQ(op.f("r"), rad);
        EXPECT_EQ(op.f("ratio"), 1);
        EXPECT_EQ(op.f("start"), start);
        EXPECT_EQ(op.f("end"), end);
        continue;
      }
      ASSERT_EQ(op.op, "line");
      EXPECT_EQ(op.i("mode"), 0);
      EXPECT_EQ(op.i("box"), kind == "box" ? 1 : 0);
      if (kind == "to") {
        EXPECT_FALSE(op.has("x1"));
      } else {
        float x1, y1;
        in >> x1 >> y1;
        EXPECT_EQ(op.f("x1"), x1);
        EXPECT_EQ(op.f("y1"), y1);
      }
      float x2, y2;
      in >> x2 >> y2;
      EXPECT_EQ(op.f("x2"), x2);
      EXPECT_EQ(op.f("y2"), y2);
    }
  }
  EXPECT_EQ(k, drawn.size()) << "strokes beyond the ten miniatures";
}

}  // namespace
}  // namespace kt
