#include "page/web_quiz.h"

#include <cstdint>

#include "lesson/quiz_pictures.h"
#include "program/figure_records.h"

int kt_quiz_where(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebQuiz*>(source)->where() : 0;
}

int kt_quiz_cell(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebQuiz*>(source)->cell() : 0;
}

// Bit 1: the figure touches the axis; bit 2: it has a round edge; 0 for no figure.
int kt_quiz_hints(int n) {
  const kt::Figure* f = kt::figureNumbered(n);
  return f ? (kt::touchesAxis(*f) ? 1 : 0) | (kt::hasRoundEdge(*f) ? 2 : 0) | 4 : 0;
}

void kt_quiz_show(std::uintptr_t source, int kind, int n, int palette) {
  if (source) reinterpret_cast<kt::WebQuiz*>(source)->show(kind, n, palette);
}

namespace kt {

int WebQuiz::cell() const {
  return static_cast<int>(program_.v.XI + kGridColumns * program_.v.YI);
}

void WebQuiz::show(int kind, int n, int palette) {
  const Figure* f = figureNumbered(n);
  if (!f) return;
  if (kind == 0) {
    if (solidOf_ != n) solid_ = quizSolid(*f), solidOf_ = n;
    panel_.picture(solid_, kWholeScreen, palette, 0, n);
  } else {
    if (grid_.px.empty()) grid_ = gridPicture();
    panel_.picture(grid_, miniatureRect(*f), palette, 1, n);
  }
}

}  // namespace kt
