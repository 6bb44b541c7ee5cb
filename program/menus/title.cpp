/*
 * Repaints the screen from a clear, banner and title first, then the credit line on row 23 and the
 * prompt on row 5, and reads no key.
 */
#include "program/menus/title.h"

#include "program/menus/header.h"
#include "runtime/sjis.h"

namespace kt {

void TITLE(Program& p) {
  auto& rt = p.rt;
  rt.color(7, 0, 7, kAttrNormal);
  rt.cls();
  bannerRows(p);
  headerTitle(p, sj("回転体シミュレ－ション"));
  rt.locate(0, 23);
  rt.color(5);
  // Stay keeps the following pieces on this same row.
  rt.print(sj("Veskaro "), PrintEnd::Stay);
  rt.color(4);
  rt.print(kacnv(p.v.HVER), PrintEnd::Stay);
  rt.print(sj("作成 Ver"), PrintEnd::Stay);
  rt.print(p.v.VER, PrintEnd::Stay);
  rt.locate(0, 5);
  rt.color(5);
  rt.print(sj("勉強することを　↑↓で選び，エンターキ－を押しましょう"), PrintEnd::NewLine);
  p.v.MENU = 1;
}

}  // namespace kt
