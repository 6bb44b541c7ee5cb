// The page's どの図形？: its pictures drawn on demand by the program's routines on a screen of
// their own, the hints from the figure records, and where the live program stands, so the
// page can take it to the figure the pupil named with the program's own keys.
#pragma once

#include "files/picture.h"
#include "page/web_panel.h"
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
  // The grid cell the frame stands on, numbered from 0 row by row.
  int cell() const;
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
