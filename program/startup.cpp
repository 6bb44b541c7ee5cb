/*
 * Fills in the function-key strings and menu texts, then passes control on by returning the next
 * routine: STARTUP continues at MAINFLOW, which shows the title and continues at FIGSEL.
 */
#include "program/keys.h"
#include "program/main_flow.h"
#include "program/menus/figsel.h"
#include "program/menus/title.h"
#include "program/version.h"
#include "runtime/sjis.h"

namespace kt {

Continue STARTUP(Program& p) {
  auto& v = p.v;
  v.VER = sj(kVersion);
  p.rt.key(3, sj("ﾐ"));
  p.rt.key(2, sj("ﾋ"));
  p.rt.key(6, Sjis(keys::kPause));
  p.rt.key(10, Sjis(keys::kEnd));
  v.HVER = sj("98年12月5日");
  MENUSET(p);
  return {MAINFLOW};
}

// Items count from 1, so slot 0 of each level stays empty; MENUSU1 must match the texts filled in.
void MENUSET(Program& p) {
  auto& v = p.v;
  v.MSG[0][1] = sj("回転体シミュ－レション");
  v.MSG[0][2] = sj("終了");
  v.MENUSU1[0] = 2;
  v.MSG[1][1] = sj("角柱");
  v.MSG[1][2] = sj("円柱");
  v.MSG[1][3] = sj("角すい");
  v.MSG[1][4] = sj("円すい");
  v.MSG[1][5] = sj("メニュ－へ");
  v.MENUSU1[1] = 5;
  v.MSG[2][1] = sj("角柱");
  v.MSG[2][2] = sj("円柱");
  v.MSG[2][3] = sj("メニュ－へ");
  v.MENUSU1[2] = 3;
}

Continue MAINFLOW(Program& p) {
  auto& v = p.v;
  v.MENU1 = 0;
  TITLE(p);
  // The title always leaves MENU at 1, the simulation: the grid always follows.
  v.MENU1 = v.MENU;
  return {FIGSEL};
}

}  // namespace kt
