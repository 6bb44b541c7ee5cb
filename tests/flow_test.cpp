// The main flow through title, grid and settings.
#include <gtest/gtest.h>

#include <set>

#include "program/figure_records.h"
#include "tests/figure_rules.h"
#include "tests/harness.h"

namespace kt {
namespace {

using test::Headless;

// Compares the request that chosenSimulation rebuilds from a State with the items picked. The
// checks don't stop at the first mismatch, so a failing combination reports figure, speed and
// interval together.
void expectChosen(const State& v, int figure, int speed, int interval) {
  FigureRequest r = chosenSimulation(v);
  EXPECT_EQ(r.figure, figure);
  EXPECT_EQ(r.settings.speed, speed);
  EXPECT_EQ(r.settings.interval, interval);
}

// What a run asks for again is the items chosen, not worked back from what they set.
TEST(Settings, EveryItemGivesItsDelayCountAndStepAngle) {
  for (int speed = 1; speed <= 3; ++speed) {
    for (int interval = 1; interval <= 3; ++interval) {
      // For speed 2 and interval 3 this gives "ENTER 2 ENTER 3 ENTER": the first ENTER takes
      // figure 1, where the grid starts, and each digit with its ENTER answers one question.
      std::string keys =
          "ENTER " + std::to_string(speed) + " ENTER " + std::to_string(interval) + " ENTER";
      Headless h(keys);
      h.stopAt = SIMULATE;
      h.run();
      // The checks on atStop mean something only if the run really reached SIMULATE, so this one
      // ends the test.
      ASSERT_EQ(h.visited.back(), SIMULATE) << keys;
      EXPECT_EQ(h.atStop.TT, test::tt(speed)) << keys;
      EXPECT_EQ(h.atStop.PIS, test::pis(interval)) << keys;
      expectChosen(h.atStop, 1, speed, interval);
    }
  }
  // The arrows choose as well as the digits: figure 7, slow and narrow.
  Headless h("DOWN RIGHT ENTER DOWN DOWN ENTER UP UP ENTER");
  // From figure 1, DOWN adds five and RIGHT one, which gives 7. Two DOWNs move the speed from item
  // 1 to item 3. Two UPs wrap the interval from item 1 to item 4 and then to item 3.
  h.stopAt = SIMULATE;
  h.run();
  EXPECT_EQ(h.atStop.TT, test::tt(3));
  EXPECT_EQ(h.atStop.PIS, test::pis(3));
  expectChosen(h.atStop, 7, 3, 3);
}

TEST(Settings, ScreenAndHeading) {
  // The keys run out before the interval is answered, so the screen is left with both questions on
  // it.
  Headless h("RIGHT RIGHT ENTER ENTER");  // figure 3, fast; waiting on the interval question
  h.run();
  const TextPlane& t = h.rt.text();
  EXPECT_EQ(test::rowText(t, 5), "          ↑↓キーで選び，エンターキーを押しましょう");
  EXPECT_EQ(t.cell(10, 5).color, 7);
  EXPECT_EQ(test::rowText(t, 7), "          移動速度   <　１> 速い");
  EXPECT_EQ(test::rowText(t, 12), "          回転間隔   <　１> 広い");
  // The 21 spaces are the 10 of the margin, 8 columns for the four full-width characters of the
  // label and 3 more, so item 4 lines up under the "<" of item 1, three rows above.
  EXPECT_EQ(test::rowText(t, 15), std::string(21, ' ') + "<　４> メインメニュ－へ");
  EXPECT_EQ(t.cell(10, 12).color, 5);
  auto symbols = h.only("symbol");
  // Must end the test on failure: with fewer than two symbols, size() - 2 below would wrap round
  // to a huge index.
  ASSERT_GE(symbols.size(), 2u);
  // The heading is the same for every figure.
  EXPECT_EQ(symbols[symbols.size() - 2].s("text"), "回転体シミュ－レション  角柱");
  EXPECT_EQ(symbols.back().f("x"), 18);
  EXPECT_EQ(symbols.back().i("color"), 15);
}

TEST(Settings, FourthItemsGoBackThroughTheTitleToTheGrid) {
  struct Case {
    const char* keys;
    // How often the interval question is printed: 0 when item 4 is taken at the speed question, 1
    // when the speed is answered first.
    int intervalQuestions;
  } cases[] = {{"ENTER 4 ENTER", 0},
               {"ENTER DOWN DOWN DOWN ENTER", 0},
               {"ENTER 2 ENTER 4 ENTER", 1},
               {"ENTER ENTER UP ENTER", 1}};
  for (const Case& c : cases) {
    Headless h(c.keys);
    h.run();
    // MAINFLOW stands between the two FIGSEL entries because going back redraws the title. The
    // second FIGSEL is where the keys run out.
    std::vector<Routine> expected = {MAINFLOW, FIGSEL, MAINFLOW, FIGSEL};
    EXPECT_EQ(h.visited, expected) << c.keys;
    int asked = 0;
    for (auto& op : h.only("print")) asked += op.s("text") == "回転間隔";
    EXPECT_EQ(asked, c.intervalQuestions) << c.keys;
    EXPECT_EQ(h.p.v.MENU1, 1);
    EXPECT_EQ(h.p.v.MENU, 1);
  }
}

TEST(Title, DrawnOnEveryPassOfTheMainFlowWithoutReadingKeys) {
  Headless h("ENTER 4 ENTER");
  std::vector<std::array<std::string, 4>> titles;
  h.p.onContinue = [&](const Program& q, Routine r) {
    // Only the step into the grid matters: the title is complete then and the grid has not yet
    // cleared it.
    if (r != FIGSEL) return;
    const TextPlane& t = q.rt.text();
    // The rows are copied as strings because t refers to the live text plane, which later drawing
    // overwrites.
    titles.push_back(
        {test::rowText(t, 0), test::rowText(t, 3), test::rowText(t, 5), test::rowText(t, 23)});
    EXPECT_EQ(q.v.MENU, 1);
    EXPECT_EQ(q.v.MENU1, 1);
    EXPECT_EQ(t.cell(0, 23).color, 5);  // "Veskaro "
    EXPECT_EQ(t.cell(8, 23).color, 4);  // the date and version
    EXPECT_EQ(t.cell(0, 5).color, 5);
    EXPECT_EQ(q.rt.textColor(), 5);
    EXPECT_EQ(q.rt.textAttr(), 4);
  };
  h.run();
  // One title at the start and one after item 4 leads back.
  ASSERT_EQ(titles.size(), 2u);
  for (auto& rows : titles) {
    EXPECT_EQ(rows[0], std::string(80, '*'));
    EXPECT_EQ(rows[1], std::string(80, '*'));
    EXPECT_EQ(rows[2], "勉強することを　↑↓で選び，エンターキ－を押しましょう");
    EXPECT_EQ(rows[3], "Veskaro 98年12月5日作成 Ver2.00");
  }
  // Title text and shadow, then straight on to the grid's clear: no key read between.
  auto first =
      std::find_if(h.ops.begin(), h.ops.end(), [](const TraceOp& o) { return o.op == "symbol"; });
  ASSERT_NE(first, h.ops.end());
  EXPECT_EQ(first->s("text"), "回転体シミュレ－ション");
  EXPECT_EQ(first->f("x"), 20);
  EXPECT_EQ(first->f("y"), 16);
  EXPECT_EQ(first->i("color"), 11);
  EXPECT_EQ(first->i("mode"), 0);
  // first + 1 is the next operation of whatever kind, so these lines also require the second
  // drawing to follow the first directly.
  EXPECT_EQ((first + 1)->f("x"), 18);
  EXPECT_EQ((first + 1)->f("y"), 17);
  EXPECT_EQ((first + 1)->i("color"), 15);
  for (auto it = first; it->op != "cls"; ++it) EXPECT_NE(it->op.substr(0, 3), "inp");
}

TEST(Title, TheDatePassesThroughTheHalfWidthConversion) {
  Headless h("");
  h.p.onContinue = [](const Program&, Routine) {};
  h.call([](Program& p) {
    STARTUP(p);
    // Set after STARTUP and before TITLE, so that TITLE works on a full-width date. Its digits
    // must come out half-width while 年, 月 and 日 stay as they are.
    p.v.HVER = sj("９８年１２月５日");
    TITLE(p);
  });
  EXPECT_EQ(test::rowText(h.rt.text(), 23), "Veskaro 98年12月5日作成 Ver2.00");
}

TEST(MainFlow, StartUpAssignsTheFunctionKeysAndMenus) {
  Headless h("F3 F2 F6 F10");
  std::vector<std::string> got;
  h.call([&](Program& p) {
    STARTUP(p);
    for (int i = 0; i < 4; ++i) got.push_back(toUtf8(p.rt.input1()));
  });
  EXPECT_EQ(got, (std::vector<std::string>{"ﾐ", "ﾋ", "ﾁ", "ﾊ"}));
  auto keys = h.only("key");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].i("n"), 3);
  EXPECT_EQ(keys[3].i("n"), 10);
  const State& v = h.p.v;
  EXPECT_EQ(v.VER, "2.00");
  EXPECT_EQ(v.MENUSU1, (std::array<std::int16_t, 3>{2, 5, 3}));
  EXPECT_EQ(toUtf8(v.MSG[0][1]), "回転体シミュ－レション");
  EXPECT_EQ(toUtf8(v.MSG[1][5]), "メニュ－へ");
  EXPECT_EQ(toUtf8(v.MSG[2][3]), "メニュ－へ");
  // MENUSU1[2] is 3, and the texts agree with it: MSG[2][3] is filled and the entry after it is
  // empty.
  EXPECT_TRUE(v.MSG[2][4].empty());
}

// The stack is as deep at the thousandth return to the grid as at the first.
TEST(MainFlow, AThousandCyclesKeepTheStackDepth) {
  std::string keys;
  // Even cycles leave from the interval question and odd ones from the speed question, so both
  // ways back are repeated 500 times.
  for (int i = 0; i < 1000; ++i) keys += i % 2 ? "ENTER 4 ENTER " : "ENTER 2 ENTER 4 ENTER ";
  Headless h(keys);
  std::vector<std::uintptr_t> frames;
  // The frame address of this callback stands for the stack depth at each idle moment. If a return
  // to the grid were a nested call, every cycle would add new addresses.
  h.backend.onIdle = [&](Machine&) {
    frames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  };
  int grids = 0;
  h.p.onContinue = [&](const Program&, Routine r) { grids += r == FIGSEL; };
  h.run();
  // The first grid plus one for each of the 1000 cycles.
  EXPECT_EQ(grids, 1001);
  ASSERT_GT(frames.size(), 3000u);
  // The size check above makes begin() + 50 valid. These first samples must already contain every
  // address seen in the whole run.
  std::set<std::uintptr_t> early(frames.begin(), frames.begin() + 50);
  std::set<std::uintptr_t> all(frames.begin(), frames.end());
  EXPECT_EQ(all, early);
}

}  // namespace
}  // namespace kt
