/*
 * Joins a figure's finished solid and its front and top views into one picture and sends it to the
 * page's panel. The page's calls come in with the number of the live object; show() first asks
 * figure() whether the program stands at the menu, and composes the picture again only when the
 * figure has changed.
 */
#include "page/web_projections.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lesson/projection_views.h"
#include "lesson/quiz_pictures.h"
#include "lesson/solids.h"
#include "program/figure_records.h"

int kt_projections_figure(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebProjections*>(source)->figure() : 0;
}

void kt_projections_show(std::uintptr_t source, int palette) {
  if (source) reinterpret_cast<kt::WebProjections*>(source)->show(palette);
}

namespace kt {

namespace {

// The finished solid (its 見取図), cut down to its drawing, on the left of the views at the same
// scale, its top level with the front view's.
Picture besideSolid(const Picture& solid, const Picture& views, int frontTop) {
  // The box starts inside out, so the first drawn pixel sets all four sides, and x1 stays -1 for a
  // blank picture.
  int x0 = solid.w, y0 = solid.h, x1 = -1, y1 = -1;
  for (int y = 0; y < solid.h; ++y)
    for (int x = 0; x < solid.w; ++x)
      if (solid.at(x, y) != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return views;
  const int pad = 8, gap = 16;
  x0 = std::max(0, x0 - pad), y0 = std::max(0, y0 - pad);
  x1 = std::min(solid.w - 1, x1 + pad), y1 = std::min(solid.h - 1, y1 + pad);
  // The crop keeps up to 8 rows above the drawing, so it starts that much higher: with frontTop 40
  // it begins at row 32 and the drawing itself at row 40.
  const int w = x1 - x0 + 1, h = y1 - y0 + 1, top = std::max(0, frontTop - pad);
  Picture p{w + gap + views.w, std::max(views.h, top + h), {}};
  p.px.assign(pixelCount(p.w, p.h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.px[pixelIndex(x, top + y, p.w)] = solid.at(x0 + x, y0 + y);
  for (int y = 0; y < views.h; ++y)
    for (int x = 0; x < views.w; ++x) p.px[pixelIndex(w + gap + x, y, p.w)] = views.at(x, y);
  return p;
}

}  // namespace

int WebProjections::figure() const {
  const int n = static_cast<int>(std::lround(program_.v.W));
  return atMenu_ && solidOf(n) ? n : 0;
}

void WebProjections::show(int palette) {
  const int n = figure();
  if (!n) return;
  if (shown_ != n) {
    const Solid& s = *solidOf(n);
    const int frontTop = projectionLayout(projectionsOf(s.profile)).frontTop;
    picture_ = besideSolid(finishedSolid(*figureNumbered(n)),
                           projectionPicture(s, Language::Japanese), frontTop);
    // The palette is no part of this check, since picture_ holds colour numbers and the panel
    // colours them at each call.
    shown_ = n;
  }
  panel_.picture(picture_, {0, 0, picture_.w, picture_.h}, palette);
}

}  // namespace kt
