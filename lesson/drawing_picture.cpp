#include "lesson/drawing_picture.h"

#include <algorithm>

#include "program/simulation/screen_marks.h"

namespace kt {

namespace {

// Whether the axis plane holds what it takes from the screen's cell: a character that begins
// there, or nothing.
bool holds(const TextCell& axis, const TextCell& c) {
  if (c.kind == TextCell::Kind::Empty || c.kind == TextCell::Kind::FullRight)
    return axis.kind == TextCell::Kind::Empty;
  return axis.kind == c.kind && axis.code == c.code && axis.color == c.color && axis.attr == c.attr;
}

// The axis column of `from` alone in `axis`; rewritten only when it differs, as it seldom does.
void takeAxis(const TextPlane& from, TextPlane& axis) {
  bool same = true;
  for (int row = kAxisFirstRow; row <= kAxisLastRow && same; ++row)
    same = holds(axis.cell(kAxisColumn, row), from.cell(kAxisColumn, row));
  if (same) return;
  axis.clear();
  for (int row = kAxisFirstRow; row <= kAxisLastRow; ++row) {
    const TextCell& c = from.cell(kAxisColumn, row);
    Sjis ch;
    if (c.kind == TextCell::Kind::Half) ch.push_back(static_cast<char>(c.code));
    if (c.kind == TextCell::Kind::FullLeft) {
      ch.push_back(static_cast<char>(c.code >> 8));
      ch.push_back(static_cast<char>(c.code & 0xFF));
    }
    if (!ch.empty()) axis.write({kAxisColumn, row}, ch, c.color, c.attr);
  }
}

}  // namespace

const Picture& RunningLook::update(const Machine& m, Rect r) {
  if (p_.px.empty()) {
    p_ = Picture{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
    r = kWholeScreen;
  }
  if (r.empty()) return p_;
  if (shown_) {
    m.composeIndexed(p_.px.data(), r);
    return p_;
  }
  takeAxis(m.text(), axis_);
  composeIndexed(m.graphics(), axis_, p_.px.data(), r);
  int x0 = std::max(kMarkCorner.x0, r.x), x1 = std::min(kMarkCorner.x1, r.x + r.w - 1);
  int y0 = std::max(kMarkCorner.y0, r.y), y1 = std::min(kMarkCorner.y1, r.y + r.h - 1);
  for (int y = y0; y <= y1; ++y)
    std::fill(p_.px.begin() + y * kScreenW + x0, p_.px.begin() + y * kScreenW + x1 + 1,
              ColorIndex{0});
  return p_;
}

Picture drawingPicture(const Machine& m) {
  RunningLook look(false);
  return look.update(m, kWholeScreen);
}

}  // namespace kt
