// The simulation screen around the figures: the frame, the wait prompt, the F6 pause and
// hint, and the menu after a simulation.
#include "program/simulation/frame.h"

#include <cmath>

#include "program/figure_records.h"
#include "program/guidance_lines.h"
#include "program/keys.h"
#include "program/menus/figsel.h"
#include "program/menus/menusel.h"
#include "program/simulation/figures.h"
#include "program/simulation/screen_marks.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

void waitMark(Program& p, int colour) {
  p.rt.symbol(kWaitMarkAt, sj("▼"), 1, 1, colour, -1);
}

}  // namespace

Continue SIMULATE(Program& p) {
  auto& v = p.v;
  p.rt.cls();
  p.rt.color(2);
  countLoop(v.Y, float{kAxisFirstRow}, float{kAxisLastRow}, 1.0f, [&] {
    p.rt.locate(kAxisColumn, static_cast<int>(std::lround(v.Y)));
    p.rt.print(sj("│"), PrintEnd::Stay);
  });
  p.rt.locate(0, 0);
  F6MARK(p);
  return {p.own ? OWNFIGURE : figureRoutine(v.W)};
}

void WAITENTER(Program& p) {
  // Keys typed ahead are dropped, so only a fresh Enter starts the next stage.
  p.rt.liveKeys({});
  delay(p, 500);
  while (!p.rt.inkey().empty()) {
  }
  p.rt.beep();
  waitMark(p, 11);
  p.rt.liveKeys(LiveKey::Enter);
  while (p.rt.inkey() != keys::kEnter) {
  }
  p.rt.liveKeys({});
  waitMark(p, 0);
}

void PAUSE(Program& p) {
  F6MARK(p);
  reportWait(p.rt, WaitKind::Paused, guidanceLine(WaitKind::Paused));
  WAITENTER(p);
  reportWait(p.rt, WaitKind::Sweep, guidanceLine(WaitKind::Sweep));
  F6MARK(p);
}

void F6MARK(Program& p) {
  p.rt.symbol(kHintAt, sj("Ｆ６で停止"), 1, 1, 9, -1);
}

Continue AFTERSIM(Program& p) {
  auto& v = p.v;
  p.rt.symbol(kHintAt, sj("Ｆ６で停止"), 1, 1, 0, -1);
  v.MSGNEXT[1] = sj("同じ図形のシミュレ－ション");
  v.MSGNEXT[2] = sj("別の図形のシミュレ－ション");
  v.NX = 50;
  v.NSSU = 2;
  v.NY = 20;
  v.HYS = 1;
  reportWait(p.rt, WaitKind::AfterMenu, guidanceLine(WaitKind::AfterMenu));
  MENUSEL(p);
  if (v.MENUNEXT == 1) return {SIMULATE};
  return {FIGSEL};
}

}  // namespace kt
