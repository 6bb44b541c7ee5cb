#include "page/web_quiz.h"

#include <cstdint>

#include "lesson/quiz_pictures.h"
#include "program/figure_records.h"

int kt_quiz_where(std::uintptr_t source) {
  return source ? reinterpret_cast<const kt::WebQuiz*>(source)->where() : 0;
}

int kt_quiz_route_key(std::uintptr_t source, int n, int k) {
  if (!source || k < 0) return -1;
  const std::vector<kt::RouteKey> keys = reinterpret_cast<const kt::WebQuiz*>(source)->route(n);
  if (static_cast<std::size_t>(k) >= keys.size()) return -1;
  const kt::RouteKey& key = keys[static_cast<std::size_t>(k)];
  return static_cast<int>(key.key) << 8 | static_cast<unsigned char>(key.ch);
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

std::vector<RouteKey> WebQuiz::route(int n) const {
  const Figure* f = figureNumbered(n);
  if (!f || !where()) return {};
  // The menu's second item goes back to the grid, which puts its frame on the first cell. The
  // settings are those the quiz's solid was drawn at.
  std::vector<RouteKey> keys;
  Cell from{0, 0};
  if (atMenu_)
    keys = {{Key::Char, '2'}, {Key::Enter}};
  else
    from = {static_cast<int>(program_.v.XI), static_cast<int>(program_.v.YI)};
  const std::vector<RouteKey> toFigure = figureRoute(*f, {}, RouteTo::Simulation, from);
  keys.insert(keys.end(), toFigure.begin(), toFigure.end());
  return keys;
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
