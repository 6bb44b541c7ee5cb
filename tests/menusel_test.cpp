/*
 * Runs MENUSEL, the list chooser, with scripted keys on a headless screen and checks the choice it
 * leaves in MENUNEXT and what it draws. Each test builds a Headless with its key script, calls
 * setUpChooser to put a four-item list in the program's variables, and only then calls MENUSEL.
 * The helpers read the result back from text cells and pixels, so the looks, the labels and the
 * mark are judged by what is on the screen. One test also walks the recorded operations, because
 * the order of repaint and delay cannot be seen in the final picture.
 */
#include <gtest/gtest.h>

#include "tests/harness.h"

namespace kt {
namespace {

using test::Headless;

// The looks share values: colour 6 is both plain and high, attribute 5 both high and chosen. Only
// the pair of colour and attribute tells them apart.
constexpr int kPlainC = 6, kPlainA = 4, kHighC = 6, kHighA = 5, kChosenC = 4, kChosenA = 5;
enum Look { P, Hi, Ch };

// Must run before MENUSEL. Item k appears on row 6 + k with its text from column 28, which the
// cell checks below rely on.
void setUpChooser(Program& p) {
  STARTUP(p);  // the function-key codes
  p.v.NX = 28;
  p.v.NY = 6;
  p.v.HYS = 1;
  p.v.NSSU = 4;
  const char* items[] = {"速い", "普通", "遅い", "メインメニュ－へ"};
  for (std::size_t k = 1; k <= 4; ++k) p.v.MSGNEXT[k] = sj(items[k - 1]);
}

// The first cell of the item's text stands for the whole item. A pair that matches no look records
// a failure and returns P, so the test goes on to the other items.
Look lookOf(const Headless& h, int item) {
  const TextCell& c = h.cell(28, 6 + item);
  if (c.color == kPlainC && c.attr == kPlainA) return P;
  if (c.color == kHighC && c.attr == kHighA) return Hi;
  if (c.color == kChosenC && c.attr == kChosenA) return Ch;
  ADD_FAILURE() << "item " << item << " has colour " << int(c.color) << " attr " << int(c.attr);
  return P;
}

bool confirmMarkShown(const Headless& h) {
  int lit = 0;
  for (int y = 378; y < 394; ++y)
    for (int x = 624; x < 640; ++x) {
      // Inside the 16 by 16 square a pixel may be colour 5 or blank; another colour fails the test
      // even when the mark is found.
      if (h.px(x, y) == 5)
        ++lit;
      else
        EXPECT_EQ(h.px(x, y), 0);
    }
  return lit > 0;
}

struct KeyCase {
  const char* keys;
  int chosen;
  std::array<Look, 4> looks;
  int beeps;
  bool mark;
};

// In the row with "0 5 9 a RIGHT LEFT F2 F3 F6 F10", ten keys that do nothing give ten beeps and
// item 1 stays. After "2" the same kinds of key give none, and the mark stays on even if arrows
// then move the choice.
TEST(ListChooser, KeyTable) {
  const KeyCase cases[] = {
      {"ENTER", 1, {Ch, P, P, P}, 0, false},
      {"DOWN ENTER", 2, {P, Ch, P, P}, 0, false},
      {"UP ENTER", 4, {P, P, P, Ch}, 0, false},                   // wraps to the last
      {"DOWN DOWN DOWN DOWN ENTER", 1, {Ch, P, P, P}, 0, false},  // and round to the first
      {"1 ENTER", 1, {Ch, P, P, P}, 0, true},
      {"3 ENTER", 3, {P, P, Ch, P}, 0, true},
      {"2 3 ENTER", 3, {P, P, Ch, P}, 0, true},
      {"2 UP ENTER", 1, {Ch, P, P, P}, 0, true},  // browsing again from the typed item
      {"DOWN 4 DOWN ENTER", 1, {Ch, P, P, P}, 0, true},
      {"0 5 9 a RIGHT LEFT F2 F3 F6 F10 ENTER", 1, {Ch, P, P, P}, 10, false},
      {"2 0 5 a RIGHT F6 ENTER", 2, {P, Ch, P, P}, 0, true},  // ignored silently once marked
      {"DOWN x 3 UP UP ENTER", 1, {Ch, P, P, P}, 1, true},
  };
  for (const KeyCase& c : cases) {
    Headless h(c.keys);
    setUpChooser(h.p);
    EXPECT_EQ(h.call(MENUSEL), RunStopped::Reason::ScriptDone) << c.keys;
    EXPECT_TRUE(h.backend.scriptUsedUp()) << c.keys;
    EXPECT_EQ(h.p.v.MENUNEXT, c.chosen) << c.keys;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(lookOf(h, k), c.looks[static_cast<std::size_t>(k - 1)]) << c.keys << " item " << k;
    EXPECT_EQ(h.backend.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(confirmMarkShown(h), c.mark) << c.keys;
  }
}

TEST(ListChooser, LayoutOfItems) {
  Headless h("ENTER");
  setUpChooser(h.p);
  h.call(MENUSEL);
  EXPECT_EQ(test::rowText(h.rt.text(), 7), std::string(21, ' ') + "<　１> 速い");
  EXPECT_EQ(test::rowText(h.rt.text(), 10), std::string(21, ' ') + "<　４> メインメニュ－へ");
  // The label is seven columns wide, 21 to 27, since its full-width space and digit take two each.
  // It keeps colour 4, unlike the item's text.
  for (int col = 21; col < 28; ++col) {
    EXPECT_EQ(h.cell(col, 8).color, 4);
    EXPECT_EQ(h.cell(col, 8).attr, 4);
  }
  // The rows just above and below the four items must stay empty.
  EXPECT_EQ(test::rowText(h.rt.text(), 6), "");
  EXPECT_EQ(test::rowText(h.rt.text(), 11), "");
}

TEST(ListChooser, ConfirmShowsTheChosenLookDuringTheDelayAndReturnsNormal) {
  Headless h("DOWN ENTER");
  setUpChooser(h.p);
  h.call(MENUSEL);
  EXPECT_EQ(h.passes(), 2000u);
  // The last repaint before the delay is item 2 in the chosen look.
  std::size_t ticks = 0;
  while (h.ops[ticks].op != "ticks") ++ticks;
  // The two operations before the delay are a colour change and then the print, so this is what
  // stays visible for the 2000 passes.
  EXPECT_EQ(h.ops[ticks].i("n"), 2000);
  EXPECT_EQ(h.ops[ticks - 1].op, "print");
  EXPECT_EQ(h.ops[ticks - 1].s("text"), "普通");
  EXPECT_EQ(h.ops[ticks - 2].i("fg"), 4);
  EXPECT_EQ(h.ops[ticks - 2].i("attr"), 5);
  // Afterwards: colour 4, attribute 4 given alone, cursor off.
  const TraceOp& last = h.ops.back();
  EXPECT_EQ(last.op, "color");
  EXPECT_FALSE(last.has("fg"));
  EXPECT_EQ(last.i("attr"), 4);
  EXPECT_EQ(h.rt.textColor(), 4);
  EXPECT_EQ(h.rt.textAttr(), 4);
  EXPECT_FALSE(h.rt.cursorShown());
}

// Both calls share one script: the first takes "3 ENTER", the second only the last ENTER. A choice
// carried over would give 3 again.
TEST(ListChooser, EachCallStartsOnItemOne) {
  Headless h("3 ENTER ENTER");
  setUpChooser(h.p);
  h.call(MENUSEL);
  EXPECT_EQ(h.p.v.MENUNEXT, 3);
  h.call(MENUSEL);
  EXPECT_EQ(h.p.v.MENUNEXT, 1);
}

}  // namespace
}  // namespace kt
