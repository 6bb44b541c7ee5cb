// The list chooser: numbered items, a highlight moved with the arrows, an item picked by its
// digit, Enter to confirm.
#include "program/menus/menusel.h"

#include <cmath>
#include <cstdint>

#include "program/keys.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// A colour with its attribute; repaint sets both, so nothing of the item's former look carries
// over.
struct Look {
  int color;
  int attr;
};
constexpr Look kLabel{4, kAttrNormal};
constexpr Look kPlain{6, kAttrNormal};
constexpr Look kHighlighted{6, kAttrHighlight};
constexpr Look kChosen{4, kAttrHighlight};

int whole(double v) {
  return static_cast<int>(std::lround(v));
}

// NY is the row before the first item: with NY 6 and HYS 1, item 1 lands on row 7.
int itemRow(const State& v, int k) {
  return whole(static_cast<double>(k) * v.HYS + v.NY);
}

// Items count from 1; a number outside the filled slots gives an empty text instead of reading
// past the array.
const Sjis& itemText(const State& v, int k) {
  static const Sjis kNone;
  return k >= 1 && k < static_cast<int>(v.MSGNEXT.size()) ? v.MSGNEXT[static_cast<std::size_t>(k)] : kNone;
}

// Rewrites the item's text alone; the number label to its left keeps its look from drawList.
void repaint(Program& p, int k, Look look) {
  p.rt.locate(whole(p.v.NX), itemRow(p.v, k));
  p.rt.color(look.color, std::nullopt, std::nullopt, look.attr);
  p.rt.print(itemText(p.v, k), PrintEnd::Stay);
}

void drawList(Program& p) {
  auto& v = p.v;
  int n = whole(v.NSSU);
  countLoop<std::int16_t>(v.I, 1, static_cast<std::int16_t>(n), 1, [&] {
    // The label has to fill these seven columns exactly, because repaint later writes over the
    // item's text at NX.
    p.rt.locate(whole(v.NX - 7.0), itemRow(v, v.I), 0);
    p.rt.color(kLabel.color, std::nullopt, std::nullopt, kLabel.attr);
    v.ISTR = mid2(str(v.I));
    // Pads one-digit numbers so that every label up to 99 is equally long.
    if (v.I <= 9) v.ISTR = sj(" ") + v.ISTR;
    p.rt.print(sj("<"), PrintEnd::Stay);
    p.rt.print(akcnv(v.ISTR), PrintEnd::Stay);
    p.rt.print(sj("> "), PrintEnd::Stay);
    p.rt.color(kPlain.color);
    p.rt.print(itemText(v, v.I), PrintEnd::Stay);
  });
  v.MENUSUNEXT = static_cast<std::int16_t>(v.I - 1);
}

// Compares as text, which agrees with number order while the count has one digit: with 4 items,
// "1" to "4" pass, "0" and "5" do not.
bool passesDigitTest(const State& v, const Sjis& in) {
  return cmp(in, sj("1")) >= 0 && cmp(in, mid2(str(v.MENUSUNEXT))) <= 0;
}

// Every key the chooser acts on; the digits are the ones its own test lets through.
LiveKeys chooserKeys(const State& v) {
  LiveKeys k = LiveKey::Enter | LiveKey::Up | LiveKey::Down;
  for (int d = 1; d <= 9; ++d)
    if (passesDigitTest(v, Sjis(1, static_cast<char>('0' + d)))) k = k | LiveKeys::digit(d);
  return k;
}

void drawConfirmMark(Program& p) {
  p.rt.symbol({624, 378}, sj("▼"), 1, 1, 5, -1);
}

// A counting loop of I from 1 to 2000 around a pass each: run in bulk up to each pass at which
// something can happen, where I holds what the loop would hold then.
void confirmPause(Program& p) {
  constexpr std::uint64_t kPasses = 2000;
  std::uint64_t done = 0;
  while (done < kPasses) {
    done += p.rt.quietTicks(kPasses - done);
    // The bulk run may use up all the passes; a tick after that would be one too many.
    if (done == kPasses) break;
    p.v.I = static_cast<std::int16_t>(done + 1);
    p.rt.tick();
    ++done;
  }
  p.v.I = static_cast<std::int16_t>(kPasses + 1);
}

// Browse and Marked wait for a key, Move and Mark repaint and go straight on, and Confirm ends the
// chooser.
enum class ChooserState { Browse, Move, Mark, Marked, Confirm };

}  // namespace

void MENUSEL(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  drawList(p);
  v.MENUNEXT = 1;
  v.MENU0NEXT = 1;
  repaint(p, v.MENUNEXT, kHighlighted);
  // Must follow drawList, which sets the count that decides the live digits.
  rt.liveKeys(chooserKeys(v));

  auto st = ChooserState::Browse;
  for (;;) {
    switch (st) {
      case ChooserState::Browse:
        v.IN = rt.input1();
        if (passesDigitTest(v, v.IN)) {
          v.MENUNEXT = static_cast<std::int16_t>(val(v.IN));
          st = ChooserState::Mark;
        } else if (v.IN == keys::kEnter) {
          st = ChooserState::Confirm;
        } else if (v.IN == keys::kUp) {
          --v.MENUNEXT;
          st = ChooserState::Move;
        } else if (v.IN == keys::kDown) {
          ++v.MENUNEXT;
          st = ChooserState::Move;
        } else {
          rt.beep();
        }
        break;
      case ChooserState::Move:
        // Wraps at both ends: with 4 items, up from 1 gives 0 and becomes 4, down from 4 gives 5
        // and becomes 1.
        if (v.MENUNEXT < 1) v.MENUNEXT = v.MENUSUNEXT;
        if (v.MENUNEXT > v.MENUSUNEXT) v.MENUNEXT = 1;
        // The old item goes plain first, so that when old and new are the same item the highlight
        // is what stays.
        repaint(p, v.MENU0NEXT, kPlain);
        repaint(p, v.MENUNEXT, kHighlighted);
        v.MENU0NEXT = v.MENUNEXT;
        st = ChooserState::Browse;
        break;
      case ChooserState::Mark:
        repaint(p, v.MENU0NEXT, kPlain);
        repaint(p, v.MENUNEXT, kChosen);
        drawConfirmMark(p);
        st = ChooserState::Marked;
        break;
      case ChooserState::Marked:
        v.IN = rt.input1();
        if (passesDigitTest(v, v.IN)) {
          // Mark leaves MENU0NEXT at the item before, so the marked one is noted here, before
          // MENUNEXT changes, for the next state to paint plain.
          v.MENU0NEXT = v.MENUNEXT;
          v.MENUNEXT = static_cast<std::int16_t>(val(v.IN));
          st = ChooserState::Mark;
        } else if (v.IN == keys::kUp || v.IN == keys::kDown) {
          v.MENU0NEXT = v.MENUNEXT;
          v.MENUNEXT = static_cast<std::int16_t>(v.MENUNEXT + (v.IN == keys::kUp ? -1 : 1));
          st = ChooserState::Move;
        } else if (v.IN == keys::kEnter) {
          st = ChooserState::Confirm;
        }
        break;
      case ChooserState::Confirm:
        repaint(p, v.MENU0NEXT, kPlain);
        repaint(p, v.MENUNEXT, kChosen);
        rt.liveKeys({});
        confirmPause(p);
        // The last repaint left the highlight attribute on; without this the caller's next text
        // would inherit it.
        rt.color(std::nullopt, std::nullopt, std::nullopt, kAttrNormal);
        return;
    }
  }
}

}  // namespace kt
