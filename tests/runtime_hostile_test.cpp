// Every run-time operation on values the program never passes: each draws what fits, clips
// the rest and leaves both planes well formed. Run under the sanitizers, any stray access
// fails here too.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "runtime/glyphs.h"
#include "runtime/sjis.h"
#include "tests/harness.h"

namespace kt {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The largest finite value passes a test for finiteness that kInf fails, yet kHuge - -kHuge
// overflows a float to infinity.
constexpr float kHuge = std::numeric_limits<float>::max();

// Both planes hold only what they can show: colours 0 to 15, and each full-width character
// as a left and a right half with one code, never half of one.
void expectWellFormed(const Machine& m) {
  // An ASSERT in this helper leaves only the helper; the calling test goes on with its next case.
  for (auto p : m.graphics().pixels()) ASSERT_LT(p, 16);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      const TextCell& c = m.text().cell(col, row);
      if (c.kind == TextCell::Kind::FullLeft) {
        // Must come before the neighbour is read: a left half in the last column has no cell to
        // its right.
        ASSERT_LT(col + 1, kTextCols) << row;
        EXPECT_EQ(m.text().cell(col + 1, row).kind, TextCell::Kind::FullRight) << col << "," << row;
        EXPECT_EQ(m.text().cell(col + 1, row).code, c.code);
      }
      // Looking from the right half as well finds one that stands alone, which no left half would
      // lead to.
      if (c.kind == TextCell::Kind::FullRight) {
        ASSERT_GT(col, 0) << row;
        EXPECT_EQ(m.text().cell(col - 1, row).kind, TextCell::Kind::FullLeft) << col << "," << row;
      }
    }
  }
}

// Counts by non-zero colour, so pixels drawn in colour 0 do not show up here.
int countSet(const Machine& m) {
  int n = 0;
  for (auto p : m.graphics().pixels()) n += p != 0;
  return n;
}

bool set(const Machine& m, int x, int y) {
  return m.graphics().at(x, y) != 0;
}

// Pixels set in one row, and in one column.
int rowCount(const Machine& m, int y) {
  int n = 0;
  for (int x = 0; x < kScreenW; ++x) n += set(m, x, y);
  return n;
}

// Turns a cell's code back into Shift-JIS bytes, high byte first: 0x82A0 becomes 82 A0, which is
// あ. Both halves of a full-width character share the code, so either gives the whole character,
// and an empty cell gives "".
std::string cellText(const Machine& m, int col, int row) {
  const TextCell& c = m.text().cell(col, row);
  if (c.kind == TextCell::Kind::Empty) return "";
  Sjis s;
  if (c.code > 0xFF) s.push_back(static_cast<char>(c.code >> 8));
  s.push_back(static_cast<char>(c.code & 0xFF));
  return toUtf8(s);
}

// Every pixel of the cell of glyph g at (x, y), scale 1, as far as it lies on the screen:
// colour c where the glyph is set, 0 elsewhere.
void expectGlyph(const Machine& m, int x, int y, GlyphRef g, ColorIndex c) {
  // Counts the glyph pixels that were really compared. A blank glyph, or a cell wholly off the
  // screen, would otherwise pass without testing anything.
  int shown = 0;
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < g.width; ++gx) {
      const int px = x + gx, py = y + gy;
      if (px < 0 || py < 0 || px >= kScreenW || py >= kScreenH) continue;
      // Unset glyph pixels must be 0, so the cell has to lie on an otherwise blank part of the
      // screen.
      EXPECT_EQ(m.graphics().at(px, py), g.at(gx, gy) ? c : 0) << px << "," << py;
      shown += g.at(gx, gy);
    }
  EXPECT_GT(shown, 0) << "no set pixel of the glyph at " << x << "," << y << " is on the screen";
}

// Must stay above the two cut texts: objects in one file are initialised in the order they are
// defined.
const Sjis kA = sj("あ");
const Sjis kLeadOnly = kA.substr(0, 1);   // a double-byte character cut after its lead byte
const Sjis kTrailOnly = kA.substr(1, 1);  // and its trail byte alone

// One row of the table: act works on a fresh runtime, then check looks at what it left and cannot
// change it.
struct Case {
  const char* name;
  std::function<void(Runtime&)> act;
  std::function<void(const Runtime&)> check;
  std::string keys = "";  // the script typing keys at delay passes
};

const Case kCases[] = {
    // Text layer.
    {"text past column 79 goes on at the next row",
     [](Runtime& rt) {
       // Four characters from column 78 fill 78 and 79, then 0 and 1 of row 3, which leaves the
       // cursor at column 2.
       rt.locate(78, 2);
       rt.print(sj("abcd"), PrintEnd::Stay);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(cellText(rt.machine(), 78, 2), "a");
       EXPECT_EQ(cellText(rt.machine(), 79, 2), "b");
       EXPECT_EQ(cellText(rt.machine(), 0, 3), "c");
       EXPECT_EQ(cellText(rt.machine(), 1, 3), "d");
       EXPECT_EQ(rt.cursorCol(), 2);
       EXPECT_EQ(rt.cursorRow(), 3);
     }},
    {"a full-width character at column 79 moves whole to the next row",
     [](Runtime& rt) {
       // Only one column is left here and the character needs two; column 79 must stay empty, not
       // take a left half.
       rt.locate(79, 2);
       rt.print(kA, PrintEnd::Stay);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(cellText(rt.machine(), 79, 2), "");
       EXPECT_EQ(cellText(rt.machine(), 0, 3), "あ");
       EXPECT_EQ(rt.text().cell(1, 3).kind, TextCell::Kind::FullRight);
     }},
    {"text past row 24 is dropped",
     [](Runtime& rt) {
       rt.locate(0, 24);
       // 80 of the 85 characters fill row 24 and the other five fall on row 25, below the layer.
       rt.print(Sjis(85, 'x'), PrintEnd::Stay);
       rt.print(kA, PrintEnd::NewLine);
       for (int i = 0; i < 3000; ++i) rt.print(sj("y"), PrintEnd::NewLine);
     },
     [](const Runtime& rt) {
       for (int col = 0; col < kTextCols; ++col)
         EXPECT_EQ(cellText(rt.machine(), col, 24), "x") << col;
       // The layer must not scroll: had it done so, the row of x would have moved up into these
       // rows.
       for (int row = 0; row < 24; ++row) EXPECT_EQ(cellText(rt.machine(), 0, row), "") << row;
     }},
    {"a position far off the layer shows nothing",
     [](Runtime& rt) {
       // One column past INT_MAX overflows an int, which is undefined behaviour, so the cursor's
       // arithmetic has to be guarded at both extremes.
       rt.locate(INT_MAX, INT_MIN);
       rt.print(sj("abc"), PrintEnd::Stay);
       rt.locate(INT_MIN, INT_MAX, INT_MIN);
       rt.print(sj("abcあ"), PrintEnd::NewLine);
     },
     [](const Runtime& rt) {
       for (int row = 0; row < kTextRows; ++row)
         for (int col = 0; col < kTextCols; ++col) EXPECT_EQ(cellText(rt.machine(), col, row), "");
     }},
    {"text from a column far past the end starts the next row",
     [](Runtime& rt) {
       // The text goes on at row 13, not at a row worked out from 1000000 / 80. Its 170 characters
       // fill two rows of 80 and 10 columns of a third.
       rt.locate(1000000, 12);
       rt.print(Sjis(170, 'z'), PrintEnd::Stay);
     },
     [](const Runtime& rt) {
       for (int col = 0; col < kTextCols; ++col) {
         EXPECT_EQ(cellText(rt.machine(), col, 12), "");
         EXPECT_EQ(cellText(rt.machine(), col, 13), "z");
         EXPECT_EQ(cellText(rt.machine(), col, 14), "z");
         EXPECT_EQ(cellText(rt.machine(), col, 15), col < 10 ? "z" : "");
       }
     }},
    {"left of column 0 the characters that fall inside are kept",
     [](Runtime& rt) {
       // a, b and c fall on columns -3 to -1 and are lost; d lands on column 0.
       rt.locate(-3, 4);
       rt.print(sj("abcdef"), PrintEnd::Stay);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(cellText(rt.machine(), 0, 4), "d");
       EXPECT_EQ(cellText(rt.machine(), 1, 4), "e");
       EXPECT_EQ(cellText(rt.machine(), 2, 4), "f");
       EXPECT_EQ(cellText(rt.machine(), 3, 4), "");
     }},
    {"an empty text changes nothing",
     [](Runtime& rt) {
       rt.locate(10, 10);
       rt.print(Sjis(), PrintEnd::Stay);
       rt.symbol({100, 100}, Sjis(), 1, 1, 15, -1);
       rt.key(6, Sjis());
     },
     [](const Runtime& rt) {
       EXPECT_EQ(rt.cursorCol(), 10);
       EXPECT_EQ(rt.cursorRow(), 10);
       EXPECT_EQ(countSet(rt.machine()), 0);
     }},
    {"a text cut inside a double-byte character keeps the byte as one column",
     [](Runtime& rt) {
       rt.locate(79, 0);
       // A full-width character would move on from column 79, but the lone byte needs one column
       // and stays.
       rt.print(kLeadOnly, PrintEnd::Stay);
       rt.locate(0, 1);
       rt.print(kTrailOnly + sj("b") + kLeadOnly, PrintEnd::Stay);
       rt.locate(40, 2);
       // The whole character takes columns 40 and 41 and the cut byte 42, after which the new line
       // moves the cursor to row 3.
       rt.print(kA + kLeadOnly, PrintEnd::NewLine);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(rt.text().cell(79, 0).kind, TextCell::Kind::Half);
       EXPECT_EQ(rt.text().cell(0, 1).kind, TextCell::Kind::Half);
       EXPECT_EQ(cellText(rt.machine(), 1, 1), "b");
       EXPECT_EQ(rt.text().cell(2, 1).kind, TextCell::Kind::Half);
       EXPECT_EQ(cellText(rt.machine(), 40, 2), "あ");
       EXPECT_EQ(rt.text().cell(42, 2).kind, TextCell::Kind::Half);
       EXPECT_EQ(rt.cursorRow(), 3);
     }},
    {"overwriting half of a full-width character blanks the other half",
     [](Runtime& rt) {
       rt.locate(10, 6);
       // The two characters cover columns 10 to 11 and 12 to 13. The x then hits a right half and
       // the y a left half, so both directions are tried.
       rt.print(kA + kA, PrintEnd::Stay);
       rt.locate(11, 6);
       rt.print(sj("x"), PrintEnd::Stay);
       rt.locate(12, 6);
       rt.print(sj("y"), PrintEnd::Stay);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(cellText(rt.machine(), 10, 6), "");
       EXPECT_EQ(cellText(rt.machine(), 11, 6), "x");
       EXPECT_EQ(cellText(rt.machine(), 12, 6), "y");
       EXPECT_EQ(cellText(rt.machine(), 13, 6), "");
     }},
    {"any colour and attribute value",
     [](Runtime& rt) {
       rt.color(INT_MIN, INT_MAX, -1, 1 << 20);
       rt.locate(0, 0);
       rt.print(sj("a"), PrintEnd::Stay);
       rt.color(-1, std::nullopt, std::nullopt, -5);
       rt.print(sj("b"), PrintEnd::Stay);
       rt.color(std::nullopt);
       rt.line({0, 0}, {5, 0}, -1);
       rt.circle({50, 50}, 5, INT_MAX, 1, 0, 0);
       rt.symbol({100, 100}, sj("A"), 1, 1, -7, INT_MIN);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(cellText(rt.machine(), 0, 0), "a");
       EXPECT_EQ(cellText(rt.machine(), 1, 0), "b");
       EXPECT_TRUE(set(rt.machine(), 3, 0));
       // -7 & 15 is 9, the low four bits of the negative number.
       expectGlyph(rt.machine(), 100, 100, glyphSingle('A'),
                   -7 & 15);  // colours wrap to the palette
     }},
    {"function keys out of range and odd texts",
     [](Runtime& rt) {
       rt.key(0, sj("a"));
       rt.key(11, sj("b"));
       rt.key(INT_MIN, sj("c"));
       rt.key(INT_MAX, sj("d"));
       rt.key(2, kLeadOnly);
       rt.key(3, Sjis(1000, 'q'));
       // The passes let the script's F2 and F3 arrive, so the cut text and the 1000-character text
       // are really typed. The check asks only that something is waiting, not how much of it was
       // kept.
       for (int pass = 0; pass < 2; ++pass) rt.tick();
     },
     [](const Runtime& rt) { EXPECT_TRUE(rt.machine().keysWaiting()); }, "F2@1 F3@1"},

    // Lines and boxes.
    {"a line from far left to far right fills its row",
     [](Runtime& rt) {
       rt.line({-1e6f, 200}, {1e6f, 200}, 15);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(rowCount(rt.machine(), 200), kScreenW);
       // The total equals the row's count, so no pixel strayed into another row.
       EXPECT_EQ(countSet(rt.machine()), kScreenW);
     }},
    {"a line between the largest reals is clipped to the diagonal",
     [](Runtime& rt) {
       rt.line({-kHuge, -kHuge}, {kHuge, kHuge}, 15);
     },
     [](const Runtime& rt) {
       // The line has slope 1 through the origin, so it meets the screen at (k, k) for k from 0 to
       // 399. The count below allows two pixels more for rounding at the ends.
       for (int k = 0; k < kScreenH; ++k) EXPECT_TRUE(set(rt.machine(), k, k)) << k;
       EXPECT_FALSE(set(rt.machine(), 639, 0));
       EXPECT_LE(countSet(rt.machine()), kScreenH + 2);
     }},
    {"a line continued from a point far off the screen draws its visible part",
     [](Runtime& rt) {
       // Drawn in colour 0, this leaves nothing visible and only puts the pen far to the left for
       // the continued line. That line then shows columns 0 to 320, which is 321 pixels.
       rt.line({-1e30f, 100}, {-1e30f, 100}, 0);
       rt.line({320, 100}, 15);
     },
     [](const Runtime& rt) {
       EXPECT_EQ(rowCount(rt.machine(), 100), 321);
       EXPECT_TRUE(set(rt.machine(), 0, 100));
       EXPECT_TRUE(set(rt.machine(), 320, 100));
       EXPECT_EQ(rt.pen().x, 320);
     }},
    {"lines through NaN or infinity draw nothing",
     [](Runtime& rt) {
       rt.line({kNaN, 10}, {100, 10}, 15);
       rt.line({10, 10}, {kInf, 10}, 15);
       rt.line({-kInf, -kInf}, {kInf, kInf}, 15);
       rt.line({10, 10}, {10, kNaN}, 15, DrawMode::Plain, true);
       rt.line({kNaN, kNaN}, {kNaN, kNaN}, 15, DrawMode::Xor, true);
       // Has to follow the line that ends at NaN: a line to a finite point in between would move
       // the pen there.
       rt.line({100, 100}, 15);  // continued from a pen at NaN
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"a box round the whole screen and far beyond shows nothing",
     [](Runtime& rt) {
       // All four sides lie off the screen. Clipping the corners to the screen instead of clipping
       // each side would wrongly draw a frame round its edge.
       rt.line({-1e6f, -1e6f}, {1e6f, 1e6f}, 15, DrawMode::Plain, true);
       rt.line({-kHuge, -kHuge}, {kHuge, kHuge}, 15, DrawMode::Xor, true);
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"a box hanging off the top left keeps its two visible sides",
     [](Runtime& rt) {
       rt.line({-10, -10}, {100, 50}, 15, DrawMode::Plain, true);
     },
     [](const Runtime& rt) {
       for (int x = 0; x <= 100; ++x) EXPECT_TRUE(set(rt.machine(), x, 50)) << x;
       for (int y = 0; y <= 50; ++y) EXPECT_TRUE(set(rt.machine(), 100, y)) << y;
       // The bottom side has 101 pixels, x 0 to 100. The right side adds 50, y 0 to 49, because
       // the shared corner is already counted.
       EXPECT_EQ(countSet(rt.machine()), 101 + 50);
     }},
    {"exclusive-or twice with far corners restores the screen",
     [](Runtime& rt) {
       // Each shape must clip to the same pixels in both rounds, since a pixel written in one
       // round only would stay set. The shapes may cross each other, as the order of exclusive-or
       // does not matter.
       for (int i = 0; i < 2; ++i) {
         rt.line({-5e5f, 30}, {700, 3e7f}, 9, DrawMode::Xor, true);
         rt.line({-5e5f, 30}, {700, 3e7f}, 9, DrawMode::Xor);
         rt.line({-1e30f, 200}, {1e30f, 201}, 9, DrawMode::Xor);
       }
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"an unknown drawing mode draws plainly",
     [](Runtime& rt) {
       // Drawing the same pixels twice tells plain from exclusive-or: 3 ^ 3 is 0 and would leave
       // the row blank.
       rt.line({0, 0}, {9, 0}, 3, static_cast<DrawMode>(77));
       rt.line({0, 0}, {9, 0}, 3, static_cast<DrawMode>(-1));
     },
     [](const Runtime& rt) { EXPECT_EQ(rowCount(rt.machine(), 0), 10); }},

    // Circles, ellipses and arcs.
    {"radius 0 is the centre pixel",
     [](Runtime& rt) {
       rt.circle({100, 100}, 0, 15, 1, 0, 0);
     },
     [](const Runtime& rt) {
       EXPECT_TRUE(set(rt.machine(), 100, 100));
       EXPECT_EQ(countSet(rt.machine()), 1);
     }},
    {"radius 1 stays next to its centre",
     [](Runtime& rt) {
       rt.circle({100, 100}, 1, 15, 1, 0, 0);
     },
     [](const Runtime& rt) {
       int n = countSet(rt.machine());
       // At least the four extremes, at most the block of 3 x 3 pixels round the centre.
       EXPECT_GE(n, 4);
       EXPECT_LE(n, 9);
       for (int y = 0; y < kScreenH; ++y)
         for (int x = 0; x < kScreenW; ++x) {
           if (set(rt.machine(), x, y)) {
             EXPECT_TRUE(std::abs(x - 100) <= 1 && std::abs(y - 100) <= 1);
           }
         }
     }},
    {"radius 1e6 round the screen's centre passes outside it",
     [](Runtime& rt) {
       // The farthest corner of the screen is about 377 pixels from the centre, so the edge, a
       // million pixels away, cannot reach it.
       rt.circle({320, 200}, 1e6f, 15, 1, 0, 0);
       rt.circle({320, 200}, 1e6f, 15, 1, 0.1f, 0.6f);
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"radius 1e6 whose edge crosses the screen draws that edge",
     [](Runtime& rt) {
       // The leftmost point of the circle is at x = 320. Over 200 rows the edge bends by 200 * 200
       // / 2e6 = 0.02 pixels, so it shows as one straight column.
       rt.circle({1e6f + 320, 200}, 1e6f, 15, 1, 0, 0);
     },
     [](const Runtime& rt) {
       for (int y = 0; y < kScreenH; ++y) EXPECT_EQ(rowCount(rt.machine(), y), 1) << y;
       EXPECT_TRUE(set(rt.machine(), 320, 200));
     }},
    {"ratio 0 flattens the ellipse to its horizontal diameter",
     [](Runtime& rt) {
       rt.circle({320, 200}, 100, 15, 0, 0, 0);
     },
     [](const Runtime& rt) {
       for (int x = 220; x <= 420; ++x) EXPECT_TRUE(set(rt.machine(), x, 200)) << x;
       // 220 to 420 inclusive is 201 pixels; the upper and lower halves fall on the same row.
       EXPECT_EQ(countSet(rt.machine()), 201);
     }},
    {"ratio 1e4 stretches a radius of 1 over every row",
     [](Runtime& rt) {
       // The vertical radius is 10000, so on the screen's 400 rows the sides are almost straight
       // and stay within a pixel of the centre column.
       rt.circle({320, 200}, 1, 15, 1e4f, 0, 0);
     },
     [](const Runtime& rt) {
       for (int y = 0; y < kScreenH; ++y) {
         EXPECT_GE(rowCount(rt.machine(), y), 1) << y;
         for (int x = 0; x < kScreenW; ++x) {
           if (set(rt.machine(), x, y)) {
             EXPECT_LE(std::abs(x - 320), 1) << x << "," << y;
           }
         }
       }
     }},
    {"negative radius and ratio draw the same circle as positive ones",
     [](Runtime& rt) {
       rt.circle({200, 200}, -30, 15, -1, 0, 0);
     },
     [](const Runtime& rt) {
       // Start and end fractions of 0 ask for the whole outline, so all four extremes must be
       // there.
       EXPECT_TRUE(set(rt.machine(), 230, 200));
       EXPECT_TRUE(set(rt.machine(), 170, 200));
       EXPECT_TRUE(set(rt.machine(), 200, 170));
       EXPECT_TRUE(set(rt.machine(), 200, 230));
       EXPECT_FALSE(set(rt.machine(), 200, 200));
     }},
    {"NaN or infinity anywhere in a circle draws nothing",
     [](Runtime& rt) {
       rt.circle({kNaN, 100}, 10, 15, 1, 0, 0);
       rt.circle({100, kInf}, 10, 15, 1, 0, 0);
       rt.circle({100, 100}, kNaN, 15, 1, 0, 0);
       rt.circle({100, 100}, kInf, 15, 1, 0, 0);
       rt.circle({100, 100}, 10, 15, kNaN, 0, 0);
       rt.circle({100, 100}, 10, 15, kInf, 0, 0);
       rt.circle({100, 100}, 10, 15, 1, kNaN, 0.5f);
       rt.circle({100, 100}, 10, 15, 1, 0.25f, kInf);
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"arc fractions beyond one turn wrap round",
     [](Runtime& rt) {
       // This arc stays within x 80 to 120, away from the two pixels checked, so the test says
       // nothing of its shape; it only has to draw without harm.
       rt.circle({100, 100}, 20, 15, 1, 1e30f, -1e30f);
       rt.circle({300, 100}, 20, 15, 1, -0.25f, 5.25f);
     },
     [](const Runtime& rt) {
       // -0.25 to 5.25 is the right half, as 0.75 to 0.25.
       EXPECT_TRUE(set(rt.machine(), 320, 100));
       // The 9 o'clock point lies at half a turn, outside the arc from 0.75 to 0.25.
       EXPECT_FALSE(set(rt.machine(), 280, 100));
     }},
    {"the largest radius and ratio",
     [](Runtime& rt) {
       // kHuge * kHuge is beyond a float's range, so the vertical radius may come out infinite.
       rt.circle({320, 200}, kHuge, 15, kHuge, 0, 0);
       rt.circle({-kHuge, kHuge}, kHuge, 15, 1e-30f, 0.3f, 0.2f);
       rt.circle({320, 200}, 1e-30f, 15, kHuge, 0, 0);
     },
     [](const Runtime&) {}},

    // Scaled text in the graphics.
    {"scaled text far off the screen shows nothing",
     [](Runtime& rt) {
       rt.symbol({1e6f, 1e6f}, sj("▼"), 1, 1, 15, -1);
       rt.symbol({-1e6f, -1e6f}, sj("▼"), 1, 1, 15, -1);
       // 5000 half-width characters make 40000 pixels, which is nothing against kHuge: the text
       // never gets near the screen.
       rt.symbol({-kHuge, 100}, Sjis(5000, 'W'), 1, 1, 15, -1);
       rt.symbol({kNaN, 100}, sj("▼"), 1, 1, 15, -1);
       rt.symbol({100, -kInf}, sj("▼"), 1, 1, 15, -1);
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"scale 0, negative, NaN or infinite draws nothing",
     [](Runtime& rt) {
       // Each bad scale is tried on one axis with 1 on the other, so one good axis cannot hide the
       // other.
       for (float s : {0.0f, -1.0f, kNaN, kInf, -kInf}) {
         rt.symbol({100, 100}, sj("▼W"), s, 1, 15, 0);
         rt.symbol({100, 100}, sj("▼W"), 1, s, 15, 0);
       }
     },
     [](const Runtime& rt) { EXPECT_EQ(countSet(rt.machine()), 0); }},
    {"scaled text at the right edge is cut at the edge",
     [](Runtime& rt) {
       // Only 8 columns and 8 rows remain here, 640 - 632 and 400 - 392. The second W would
       // already begin at column 640.
       rt.symbol({632, 392}, sj("WWWW"), 1, 1, 15, 0);
       rt.symbol({0, 0}, sj("W"), 1e6f, 1e6f, 15, 0);
     },
     [](const Runtime& rt) {
       // The first W's top left quarter in the corner; the huge W is its top left glyph
       // pixel, blank, over the whole screen.
       const GlyphRef w = glyphSingle('W');
       // The huge W depends on this: were the glyph's first pixel set, it would cover the whole
       // screen and the checks below would fail for that reason.
       ASSERT_FALSE(w.at(0, 0));
       expectGlyph(rt.machine(), 632, 392, w, 15);
       int outside = 0;
       for (int y = 0; y < kScreenH; ++y)
         for (int x = 0; x < kScreenW; ++x)
           outside += set(rt.machine(), x, y) && (x < 632 || y < 392);
       EXPECT_EQ(outside, 0);
     }},
    {"a long text at a tiny scale",
     [](Runtime& rt) {
       // 20000 characters of 8 pixels at a thousandth make a width of 160 pixels; the cut byte at
       // the end adds less than a hundredth of a pixel.
       rt.symbol({0, 0}, Sjis(20000, 'W') + kLeadOnly, 1e-3f, 1e-3f, 15, 0);
       rt.symbol({0, 100}, Sjis(20000, 'W') + kLeadOnly, 1e-3f, 1, 15, 0);
     },
     [](const Runtime& rt) {
       // Glyph pixels a thousandth of a pixel high cover no pixel; a full pixel high, the
       // texts' 160 pixels of width keep some of their columns in each glyph row.
       EXPECT_EQ(rowCount(rt.machine(), 0), 0);
       int inside = 0, outside = 0;
       for (int y = 0; y < kScreenH; ++y)
         for (int x = 0; x < kScreenW; ++x)
           (y >= 100 && y < 116 && x <= 160 ? inside : outside) += set(rt.machine(), x, y);
       EXPECT_GT(inside, 100);
       EXPECT_EQ(outside, 0);
     }},
    {"scaled text cut inside a double-byte character",
     [](Runtime& rt) {
       // The whole character covers x 600 to 615 and the cut byte 616 to 623.
       rt.symbol({600, 10}, kA + kLeadOnly, 1, 1, 15, -1);
       rt.symbol({624, 378}, kTrailOnly, 1, 1, 15, -1);
     },
     [](const Runtime& rt) {
       const auto lead = static_cast<std::uint8_t>(kA[0]), trail = static_cast<std::uint8_t>(kA[1]);
       expectGlyph(rt.machine(), 600, 10, glyphDouble(lead, trail), 15);
       // The cut byte takes a half-width cell: nothing beyond x = 600 + 16 + 8.
       for (int y = 0; y < 40; ++y)
         for (int x = 624; x < kScreenW; ++x)
           EXPECT_FALSE(set(rt.machine(), x, y)) << x << "," << y;
       // The trail byte alone is a half-width character of its own.
       const GlyphRef alone = glyphSingle(trail);
       // Whether the lone byte has a glyph depends on the font. Without one its cell must stay
       // blank.
       if (hasGlyph(trail)) {
         expectGlyph(rt.machine(), 624, 378, alone, 15);
       } else {
         for (int y = 378; y < 394; ++y)
           for (int x = 624; x < 632; ++x) EXPECT_FALSE(set(rt.machine(), x, y)) << x << "," << y;
       }
     }},
};

TEST(RuntimeHostile, EveryOperationIsSafeOnAnyValue) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new runtime for each case, so no pen, cursor, colour or pixel carries over and the cases
    // can stand in any order.
    test::Headless h(c.keys);
    c.act(h.rt);
    c.check(h.rt);
    expectWellFormed(h.rt.machine());
    // Both planes must still compose into a picture.
    std::vector<std::uint32_t> rgb(kScreenW * kScreenH);
    // The buffer holds exactly one value per pixel, so a write past the picture is one the address
    // sanitizer can report.
    h.rt.machine().compose(rgb.data());
  }
}

// The trace stays valid JSON whatever the values: no nan or inf tokens.
TEST(RuntimeHostile, TraceWritesNoNonNumbers) {
  test::Headless h("");
  h.rt.line({kNaN, kInf}, {-kInf, kHuge}, 15);
  h.rt.circle({kNaN, 0}, kInf, 15, kNaN, -kInf, kNaN);
  h.rt.symbol({kInf, kNaN}, kLeadOnly + kTrailOnly, kNaN, -kInf, 15, 0);
  h.rt.print(kLeadOnly, PrintEnd::Stay);
  // Four calls must leave four records: an operation is traced even where its values draw nothing.
  ASSERT_EQ(h.ops.size(), 4u);
  for (const TraceOp& op : h.ops) {
    std::string j = op.json();
    // JSON has no token for these values, and the standard library's formatting spells them in
    // lower case by default.
    EXPECT_EQ(j.find("nan"), std::string::npos) << j;
    EXPECT_EQ(j.find("inf"), std::string::npos) << j;
  }
}

// The text helpers the program calls, on empty and cut texts and extreme numbers.
TEST(RuntimeHostile, TextHelpersOnOddInput) {
  EXPECT_EQ(akcnv(Sjis()), Sjis());
  EXPECT_EQ(kacnv(kLeadOnly), kLeadOnly);
  // The digit is widened while the cut byte after it passes through unchanged.
  EXPECT_EQ(akcnv(sj("1") + kLeadOnly), sj("１") + kLeadOnly);
  EXPECT_EQ(mid2(Sjis()), Sjis());
  EXPECT_EQ(mid2(kLeadOnly), Sjis());
  // Two columns for the whole character and one for the cut byte.
  EXPECT_EQ(textColumns(kA + kLeadOnly), 3);
  EXPECT_EQ(val(Sjis()), 0);
  EXPECT_EQ(val(sj("-")), 0);
  // 400 nines are about 1e400, past a double's limit of about 1.8e308, so the result is infinity
  // and not an error.
  EXPECT_TRUE(std::isinf(val(Sjis(400, '9'))));
  // Negating INT_MIN to print its digits would overflow an int. A number that is not negative gets
  // a space where the sign would be.
  EXPECT_EQ(str(INT_MIN), "-2147483648");
  EXPECT_EQ(str(INT_MAX), " 2147483647");
  EXPECT_EQ(chr(INT_MIN).size(), 1u);
  // Only the low byte counts: -1 gives 0xFF.
  EXPECT_EQ(chr(-1), Sjis(1, '\xFF'));
  EXPECT_EQ(cmp(Sjis(), Sjis()), 0);
  // An empty text sorts before any other, even a single cut byte.
  EXPECT_LT(cmp(Sjis(), kLeadOnly), 0);
  EXPECT_EQ(toUtf8(kLeadOnly).empty(), false);
}

}  // namespace
}  // namespace kt
