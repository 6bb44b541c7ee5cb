// The speed and interval questions that set TT and PIS, and keep the items they were set from.
#include "program/menus/speedset.h"

#include "program/guidance_lines.h"
#include "program/main_flow.h"
#include "program/menus/header.h"
#include "program/menus/menusel.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// Levels run from 0 to 2 and items from 1 to 5; anything else gives an empty text.
const Sjis& menuText(const State& v, int level, int item) {
  static const Sjis kNone;
  bool ok = level >= 0 && level < 3 && item >= 1 && item <= 5;
  return ok ? v.MSG[static_cast<std::size_t>(level)][static_cast<std::size_t>(item)] : kNone;
}

// Asks one question through the chooser; returns the item number as text.
Sjis ask(Program& p, WaitKind kind, int row, const char* question, float ny,
         const char* const (&items)[4]) {
  auto& v = p.v;
  p.rt.locate(10, row);
  p.rt.color(5);
  p.rt.print(sj(question), PrintEnd::NewLine);
  v.NX = 28;
  v.NSSU = 4;
  // One less than the question's row, so item 1 stands on the same row as the question.
  v.NY = ny;
  v.HYS = 1;
  for (std::size_t k = 0; k < 4; ++k) v.MSGNEXT[k + 1] = sj(items[k]);
  // Reported before the call, since MENUSEL returns only once an item is confirmed.
  reportWait(p.rt, kind, guidanceLine(kind));
  MENUSEL(p);
  return mid2(str(v.MENUNEXT));
}

}  // namespace

std::optional<Continue> SPEEDSET(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  rt.cls();
  bannerRows(p);
  // MENU1 serves twice: as the item in level 0, then as the level in which MENU is looked up.
  headerTitle(p, menuText(v, 0, v.MENU1) + sj("  ") + menuText(v, v.MENU1, v.MENU));
  rt.locate(10, 5);
  rt.color(7);
  rt.print(sj("↑↓キーで選び，エンターキーを押しましょう"), PrintEnd::NewLine);

  v.TTSTR = ask(p, WaitKind::Speed, 7, "移動速度", 6, {"速い", "普通", "遅い", "メインメニュ－へ"});
  double n = val(v.TTSTR);
  // Items 1, 2 and 3 give 20100, 40100 and 60100: the larger the count, the longer the delay and
  // the slower the sweep.
  v.TT = static_cast<float>(n * 20000 + 100);
  v.TTITEM = static_cast<std::int16_t>(n);
  if (v.TTSTR == sj("4")) return Continue{MAINFLOW};

  v.TTSTR =
      ask(p, WaitKind::Interval, 12, "回転間隔", 11, {"広い", "普通", "狭い", "メインメニュ－へ"});
  n = val(v.TTSTR);
  // Items 1, 2 and 3 give PI/50, PI/60 and PI/70, so a higher item means a smaller angle between
  // positions.
  v.PIS = static_cast<float>(static_cast<double>(v.PI) / (n * 10 + 40));
  v.PISITEM = static_cast<std::int16_t>(n);
  // Leaving here keeps the speed already answered in TT and TTITEM.
  if (v.TTSTR == sj("4")) return Continue{MAINFLOW};
  return std::nullopt;
}

}  // namespace kt
