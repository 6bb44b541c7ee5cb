#include "page/web_cuts.h"

#include <cmath>
#include <cstdint>

#include "lesson/cuts.h"
#include "lesson/quiz_pictures.h"
#include "lesson/section_pictures.h"
#include "lesson/sections.h"
#include "program/figure_records.h"

namespace {

// The cut of figure n's solid at a height; false for a number that names no figure.
bool cutOf(int n, double height, kt::Cut& cut) {
  const kt::Figure* f = kt::figureNumbered(n);
  if (!f) return false;
  cut = kt::cutAcross(kt::solidOfFigure(*f).profile, height);
  return true;
}

}  // namespace

int kt_cuts_figure(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebCuts*>(source)->figure() : 0;
}

void kt_cuts_show(std::uintptr_t source, int view, double height, int palette) {
  if (source) reinterpret_cast<kt::WebCuts*>(source)->show(view, height, palette);
}

double kt_cuts_top(int n) {
  const kt::Figure* f = kt::figureNumbered(n);
  return f ? kt::solidTop(*f) : 0;
}

int kt_cuts_shape(int n, double height) {
  kt::Cut cut;
  return cutOf(n, height, cut) ? static_cast<int>(cut.shape()) : 0;
}

double kt_cuts_radius(int n, double height, int k) {
  kt::Cut cut;
  if (!cutOf(n, height, cut)) return -1;
  // In the order Cut::radii gives them, counted here without a list: the page's program stays
  // small.
  using kt::CutShape;
  for (const kt::CutPart& part : cut.parts) {
    if (part.shape == CutShape::Point) continue;
    const double radii[] = {part.inner, part.outer};
    const int first = part.shape == CutShape::Disc ? 1 : 0;
    const int last = part.shape == CutShape::Circle ? 0 : 1;
    for (int i = first; i <= last; ++i)
      if (k-- == 0) return radii[i];
  }
  return -1;
}

namespace kt {

int WebCuts::figure() const {
  const int n = static_cast<int>(std::lround(program_.v.W));
  return atMenu_ && figureNumbered(n) ? n : 0;
}

void WebCuts::show(int view, double height, int palette) {
  const int n = figure();
  if (!n) return;
  const Figure& f = *figureNumbered(n);
  Picture p;
  if (view == 0) {
    p = throughAxisPicture(f, Fill::Solid);
  } else {
    // The solid as the first interval draws it: the cut lies on it as on any.
    if (solidOf_ != n) solid_ = finishedSolid(f), solidOf_ = n;
    p = acrossPicture(f, height, solid_, Fill::Solid, {Language::Japanese, 2});
  }
  panel_.picture(p, {0, 0, p.w, p.h}, palette);
}

}  // namespace kt
