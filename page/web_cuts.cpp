#include "page/web_cuts.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "lesson/quiz_pictures.h"
#include "lesson/section_pictures.h"
#include "lesson/sections.h"
#include "program/figure_records.h"

int kt_cuts_figure(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebCuts*>(source)->figure() : 0;
}

void kt_cuts_show(std::uintptr_t source, int view, int height, int palette) {
  if (source) reinterpret_cast<kt::WebCuts*>(source)->show(view, height, palette);
}

int kt_cuts_top(int n) {
  const kt::Figure* f = kt::figureNumbered(n);
  return f ? kt::sectionTop(*f) : 0;
}

// The cut's radii at a height in pixels, inner (0: a disc) or outer; -1 where there is none.
double kt_cuts_radius(int n, int height, int outer) {
  const kt::Figure* f = kt::figureNumbered(n);
  if (!f) return -1;
  std::vector<kt::Span> spans = kt::sectionAt(*f, height);
  if (spans.empty()) return -1;
  return outer ? spans.back().outer : spans.front().inner;
}

namespace kt {

int WebCuts::figure() const {
  const int n = static_cast<int>(std::lround(program_.v.W));
  return atMenu_ && figureNumbered(n) ? n : 0;
}

void WebCuts::show(int view, int height, int palette) {
  const int n = figure();
  if (!n) return;
  const Figure& f = *figureNumbered(n);
  Picture p;
  if (view == 0) {
    p = throughAxisPicture(f, Fill::Solid);
  } else {
    // The solid as the first interval draws it: the cut lies on it as on any.
    if (solidOf_ != n) solid_ = finishedSolid(f), solidOf_ = n;
    p = acrossPicture(f, height, solid_, Fill::Solid);
  }
  panel_.picture(p, {0, 0, p.w, p.h}, palette);
}

}  // namespace kt
