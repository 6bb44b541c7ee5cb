#include "lesson/drawing_picture.h"

#include "program/simulation/screen_marks.h"

namespace kt {

Picture drawingPicture(const Machine& m) {
  TextPlane axis;
  for (int row = kAxisFirstRow; row <= kAxisLastRow; ++row) {
    const TextCell& c = m.text().cell(kAxisColumn, row);
    Sjis ch;
    if (c.kind == TextCell::Kind::Half) ch.push_back(static_cast<char>(c.code));
    if (c.kind == TextCell::Kind::FullLeft) {
      ch.push_back(static_cast<char>(c.code >> 8));
      ch.push_back(static_cast<char>(c.code & 0xFF));
    }
    if (!ch.empty()) axis.write({kAxisColumn, row}, ch, c.color, c.attr);
  }
  Picture p{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  composeIndexed(m.graphics(), axis, p.px.data());
  for (int y = kMarkCorner.y0; y <= kMarkCorner.y1; ++y)
    for (int x = kMarkCorner.x0; x <= kMarkCorner.x1; ++x) p.px[y * kScreenW + x] = 0;
  return p;
}

}  // namespace kt
