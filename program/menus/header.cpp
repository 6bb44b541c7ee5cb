#include "program/menus/header.h"

#include "runtime/sjis.h"

namespace kt {

void bannerRow(Program& p, int row) {
  // Made once: a temporary per star would route each of the 160 calls through JavaScript's
  // exception handling in the browser.
  static const Sjis kStar = sj("*");
  p.rt.locate(0, row);
  countLoop<std::int16_t>(p.v.I, 1, 40, 1, [&] {
    p.rt.color(4, std::nullopt, std::nullopt, kAttrNormal);
    p.rt.print(kStar, PrintEnd::Stay);
    p.rt.color(5);
    p.rt.print(kStar, PrintEnd::Stay);
  });
}

void bannerRows(Program& p) {
  bannerRow(p, 0);
  bannerRow(p, 3);
}

void headerTitle(Program& p, const Sjis& title) {
  p.rt.symbol({20, 16}, title, 2, 2, 11, 0);
  p.rt.symbol({18, 17}, title, 2, 2, 15, 0);
}

}  // namespace kt
