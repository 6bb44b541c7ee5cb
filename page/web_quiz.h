// The page's どの図形？: its pictures drawn on demand by the program's routines on a screen of
// their own, the hints from the figure records, and the figure's route from where the live
// program stands, so the page can take it to the figure the pupil named with its own keys.
#pragma once

#include <vector>

#include "files/picture.h"
#include "page/web_panel.h"
#include "program/figure_records.h"
#include "program/program.h"
#include "program/routines.h"

namespace kt {

class WebQuiz {
 public:
  // Offered to the page for as long as this lives.
  explicit WebQuiz(const Program& program) : program_(program) {}

  // The live program has handed over to `r`.
  void continued(Routine r) { atMenu_ = r == AFTERSIM, atGrid_ = r == FIGSEL; }
  // 1 on the grid (or the settings it calls), 2 at the menu after a simulation, else 0.
  int where() const { return atGrid_ ? 1 : atMenu_ ? 2 : 0; }
  // The keys from where the program waits (the grid, its frame where it stands, or the menu)
  // to the start of figure n's simulation; none elsewhere. The grid's settings screen counts
  // as the grid here: the page tells it apart by the keys it takes.
  std::vector<RouteKey> route(int n) const;
  // Figure n's finished solid (kind 0) or its miniature (kind 1) handed to the page as RGBA.
  void show(int kind, int n, int palette);

 private:
  const Program& program_;
  bool atGrid_ = false, atMenu_ = false;
  // The last solid asked for, and the grid: the page's memory is small.
  int solidOf_ = 0;
  Picture solid_, grid_;
  WebPanel panel_{page::Panel::Quiz, this};
};

}  // namespace kt
