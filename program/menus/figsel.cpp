// The figure grid: ten miniatures, an exclusive-or frame moved with the arrows.
#include "program/menus/figsel.h"

#include "program/figure_records.h"
#include "program/guidance_lines.h"
#include "program/keys.h"
#include "program/menus/header.h"
#include "program/menus/speedset.h"
#include "program/simulation/frame.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// Exclusive-or drawing undoes itself: a second call with the same position takes the frame away
// and brings back what was under it. FIGSEL moves the frame this way without redrawing the
// miniatures.
void drawFrame(Program& p, float xi, float yi) {
  p.rt.line({20 + 120 * xi, 120 + 120 * yi}, {140 + 120 * xi, 248 + 120 * yi}, 9, DrawMode::Xor,
            true);
}

// Each figure's miniature in its cell, in colour 11.
void drawMiniatures(Program& p) {
  constexpr int kColour = 11;
  for (const Figure& f : figureRecords()) {
    const Point o = cellCorner(cellOf(f.number));
    // Strokes are measured from the cell's corner: (1, 16) in figure 1's cell, whose corner is
    // (32, 128), becomes (33, 144). Radii and arc fractions need no shift.
    auto at = [&](Point q) { return Point{o.x + q.x, o.y + q.y}; };
    for (const Stroke& s : f.miniature) {
      switch (s.kind) {
        case Stroke::Box:
          p.rt.line(at(s.a), at(s.b), kColour, DrawMode::Plain, true);
          break;
        case Stroke::Line:
          p.rt.line(at(s.a), at(s.b), kColour);
          break;
        case Stroke::To:
          p.rt.line(at(s.b), kColour);
          break;
        case Stroke::Arc:
          p.rt.circle(at(s.a), s.r, kColour, 1, s.start, s.end);
          break;
      }
    }
  }
}

void buildScreen(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  rt.cls();
  v.PI = 3.14159f;
  bannerRows(p);
  headerTitle(p, sj("サンプル図形の回転シミュレ－ション"));
  rt.locate(5, 5);
  rt.color(5);
  rt.print(sj("回転させる図形を↑↓←→で選択し,エンターキ－を押しましょう"), PrintEnd::NewLine);
  rt.locate(65, 23);
  rt.color(5);
  rt.print(sj("Ｆ１０  終了"), PrintEnd::Stay);
  // The loops count in the program's own X and Y, so both are changed when the screen is done.
  countLoop(v.X, 32.0f, 544.0f, 128.0f, [&] {
    countLoop(v.Y, 128.0f, 256.0f, 128.0f, [&] { rt.line({v.X, v.Y}, {v.X, v.Y + 112}, 11); });
  });
  drawMiniatures(p);
  rt.color(7);
  // figureRoute() starts from this cell unless told otherwise, so its default and this reset must
  // agree.
  v.XI = 0;
  v.YI = 0;
  drawFrame(p, v.XI, v.YI);
}

// Enter and F10 always; an arrow only where the frame can go, the others beep.
LiveKeys gridKeys(const State& v) {
  // These conditions repeat those of the branches in FIGSEL and must change with them. On the
  // first cell the live keys are Enter, F10, Down and Right.
  LiveKeys k = LiveKey::Enter | LiveKey::F10;
  if (v.YI == 1) k = k | LiveKey::Up;
  if (v.YI == 0) k = k | LiveKey::Down;
  if (v.XI > 0) k = k | LiveKey::Left;
  if (v.XI < 4) k = k | LiveKey::Right;
  return k;
}

}  // namespace

Continue FIGSEL(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  buildScreen(p);
  for (;;) {
    // Told again on each pass, before the key is read, so that the scene names the cell the frame
    // has just reached.
    reportWait(rt, WaitKind::Grid, guidanceLine(WaitKind::Grid));
    // Named for those who cannot see it: the figure the frame is on, by the solid it makes.
    rt.scene(solidName(figureNumberAt(v.XI, v.YI)), 0, 0);
    rt.liveKeys(gridKeys(v));
    v.AA = rt.input1();
    // Kept before a branch changes XI or YI, since the frame can only be taken away where it was
    // drawn.
    v.XIB = v.XI;
    v.YIB = v.YI;
    bool moved = true;
    if (v.AA == keys::kEnter) {
      // A result from SPEEDSET means the settings lead somewhere else, and W is then left as it
      // was; an empty one means they were taken and the simulation starts.
      if (auto elsewhere = SPEEDSET(p)) return *elsewhere;
      v.W = figureNumberAt(v.XI, v.YI);
      return {SIMULATE};
    } else if (v.AA == keys::kEnd) {
      rt.end();
    } else if (v.AA == keys::kUp && v.YI == 1) {
      v.YI = 0;
    } else if (v.AA == keys::kDown && v.YI == 0) {
      v.YI = 1;
    } else if (v.AA == keys::kLeft && v.XI > 0) {
      v.XI = v.XI - 1;
    } else if (v.AA == keys::kRight && v.XI < 4) {
      v.XI = v.XI + 1;
    } else {
      moved = false;
      rt.beep();
    }
    if (moved) {
      // The old frame goes first, then the new one is drawn. A key that moves nothing skips both.
      drawFrame(p, v.XIB, v.YIB);
      drawFrame(p, v.XI, v.YI);
    }
  }
}

}  // namespace kt
