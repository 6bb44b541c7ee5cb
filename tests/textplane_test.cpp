#include <gtest/gtest.h>

#include <vector>

#include "runtime/palette.h"
#include "tests/harness.h"

namespace kt {
namespace {

TEST(TextLayer, FullWidthCharactersTakeTwoColumns) {
  TextPlane t;
  auto end = t.write({10, 2}, sj("A円B"), 6, kAttrNormal);
  EXPECT_EQ(end.col, 14);
  EXPECT_EQ(end.row, 2);
  EXPECT_EQ(t.cell(10, 2).kind, TextCell::Kind::Half);
  EXPECT_EQ(t.cell(11, 2).kind, TextCell::Kind::FullLeft);
  EXPECT_EQ(t.cell(12, 2).kind, TextCell::Kind::FullRight);
  EXPECT_EQ(t.cell(13, 2).code, 'B');
  // Writing over either half of a full-width character blanks the other half.
  t.write({12, 2}, "x", 6, kAttrNormal);
  EXPECT_EQ(t.cell(11, 2).kind, TextCell::Kind::Empty);
  EXPECT_EQ(t.cell(12, 2).code, 'x');
}

TEST(TextLayer, ClearBlanksEveryCellEverWritten) {
  TextPlane t;
  // Corners, a full-width character split by a later write, text run past a row's end and
  // past the last row, in two rounds with a clear between.
  for (int round = 0; round < 2; ++round) {
    t.write({0, 0}, sj("円"), 3, kAttrHighlight);
    t.write({78, 24}, sj("ab"), 5, kAttrNormal);
    t.write({40, 7}, sj("柱"), 6, kAttrNormal);
    t.write({41, 7}, "x", 6, kAttrNormal);
    t.write({76, 11}, sj("長い文字列"), 2, kAttrHighlight);
    t.write({79, 24}, sj("円AB"), 1, kAttrNormal);
    t.clear();
    for (int row = 0; row < kTextRows; ++row)
      for (int col = 0; col < kTextCols; ++col) {
        const TextCell& c = t.cell(col, row);
        const TextCell blank;
        ASSERT_TRUE(c.kind == blank.kind && c.code == blank.code && c.color == blank.color &&
                    c.attr == blank.attr)
            << "round " << round << ", cell " << col << "," << row;
      }
  }
}

TEST(TextLayer, PrintMovesTheCursorAndEndsLines) {
  test::Headless h("");
  h.call([](Program& p) {
    p.rt.locate(78, 1);
    p.rt.print(sj("ab"), PrintEnd::Stay);
    p.rt.print(sj("c"), PrintEnd::Stay);  // past the row's end: goes on at the next row
    p.rt.print(sj("円"), PrintEnd::NewLine);
    p.rt.print(sj("d"), PrintEnd::Stay);
  });
  const TextPlane& t = h.rt.text();
  EXPECT_EQ(t.cell(78, 1).code, 'a');
  EXPECT_EQ(t.cell(79, 1).code, 'b');
  EXPECT_EQ(t.cell(0, 2).code, 'c');
  EXPECT_EQ(t.cell(1, 2).kind, TextCell::Kind::FullLeft);
  EXPECT_EQ(t.cell(0, 3).code, 'd');
}

TEST(TextLayer, ComposedOverTheGraphics) {
  test::Headless h("");
  h.call([](Program& p) {
    p.rt.line({0, 0}, {639, 399}, 2, DrawMode::Plain, true);
    p.rt.line({0, 8}, {639, 8}, 2);  // under row 0
    p.rt.locate(0, 0);
    p.rt.color(6, std::nullopt, std::nullopt, kAttrNormal);
    p.rt.print(sj("A "), PrintEnd::Stay);
    p.rt.color(4, std::nullopt, std::nullopt, kAttrHighlight);
    p.rt.print(sj("B"), PrintEnd::Stay);
  });
  std::vector<std::uint32_t> rgb(kScreenW * kScreenH);
  h.rt.machine().compose(rgb.data());
  auto at = [&](int x, int y) { return rgb[pixelIndex(x, y, kScreenW)]; };
  // Normal text: glyph pixels in the text colour, the graphics showing between them.
  bool glyph = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) glyph = glyph || at(x, y) == kPalette[6];
  EXPECT_TRUE(glyph);
  EXPECT_EQ(at(12, 8), kPalette[2]);  // a space hides nothing
  // Highlighted text is reversed: colour 4 behind a black glyph, covering the graphics.
  int back = 0, ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 24; ++x) (at(x, y) == kPalette[4] ? back : ink) += 1;
  EXPECT_GT(back, 64);
  EXPECT_GT(ink, 0);
  EXPECT_EQ(at(20, 8) == kPalette[2], false);
  // The graphics themselves are untouched by text.
  EXPECT_EQ(h.px(20, 8), 2);
}

}  // namespace
}  // namespace kt
