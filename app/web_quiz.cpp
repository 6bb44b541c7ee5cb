/*
 * Gives the page's quiz its pictures and answers. A WebQuiz offers its own address when built and
 * withdraws it with 0 when destroyed; the page passes that number to the exported functions, which
 * cast it back and call the object. A zero gives 0 or does nothing, and any other number must be
 * the address of a live WebQuiz.
 */
#include "app/web_quiz.h"

#include <emscripten.h>

#include "app/quiz_pictures.h"
#include "app/web_canvas.h"
#include "program/figure_records.h"

// clang-format off
EM_JS(void, kt_quiz_offer_js, (std::uintptr_t source), {
  if (window.kaitentaiQuiz) window.kaitentaiQuiz.source(source);
});
// subarray is a view of the program's memory, not a copy: its pixels hold only until rgba_ is
// written again.
EM_JS(void, kt_quiz_picture_js, (int kind, int n, const std::uint8_t* rgba, int w, int h), {
  if (window.kaitentaiQuiz) window.kaitentaiQuiz.picture(kind, n, HEAPU8.subarray(rgba, rgba + w * h * 4), w, h);
});
// clang-format on

// As for the look back: the page hands back the number it was offered.
extern "C" EMSCRIPTEN_KEEPALIVE int kt_quiz_where(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebQuiz*>(source)->where() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int kt_quiz_cell(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebQuiz*>(source)->cell() : 0;
}

// Bit 1: the figure touches the axis; bit 2: it has a round edge; 0 for no figure.
extern "C" EMSCRIPTEN_KEEPALIVE int kt_quiz_hints(int n) {
  const kt::Figure* f = kt::figureNumbered(n);
  // 4 is set for any figure that exists, so one with neither hint gives 4, not 0; touching the
  // axis with no round edge gives 5.
  return f ? (kt::touchesAxis(*f) ? 1 : 0) | (kt::hasRoundEdge(*f) ? 2 : 0) | 4 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void kt_quiz_show(std::uintptr_t source, int kind, int n,
                                                  int palette) {
  if (source) reinterpret_cast<kt::WebQuiz*>(source)->show(kind, n, palette);
}

namespace kt {

WebQuiz::WebQuiz(const Program& program) : program_(program) {
  kt_quiz_offer_js(reinterpret_cast<std::uintptr_t>(this));
}

WebQuiz::~WebQuiz() {
  kt_quiz_offer_js(0);
}

int WebQuiz::cell() const {
  return static_cast<int>(program_.v.XI + kGridColumns * program_.v.YI);
}

void WebQuiz::show(int kind, int n, int palette) {
  const Figure* f = figureNumbered(n);
  if (!f) return;
  if (kind == 0) {
    // Only the last solid is kept: the same figure in another palette is recoloured without being
    // built again.
    if (solidOf_ != n) solid_ = quizSolid(*f), solidOf_ = n;
    kt_quiz_picture_js(0, n, canvasRgba(solid_, kWholeScreen, palette, rgba_), solid_.w, solid_.h);
  } else {
    if (grid_.px.empty()) grid_ = gridPicture();
    Rect r = miniatureRect(*f);
    kt_quiz_picture_js(1, n, canvasRgba(grid_, r, palette, rgba_), r.w, r.h);
  }
}

}  // namespace kt
