// The page's 投影図 panel: the front and top views of the last simulated figure's solid, drawn
// as --projection draws them, beside its finished picture (見取図) at the same scale, on demand
// while the program waits at its menu.
#pragma once

#include "files/picture.h"
#include "page/web_panel.h"
#include "program/program.h"
#include "program/routines.h"

namespace kt {

class WebProjections {
 public:
  // Offered to the page for as long as this lives.
  explicit WebProjections(const Program& program) : program_(program) {}

  // The live program has handed over to `r`.
  void continued(Routine r) { atMenu_ = r == AFTERSIM; }
  // The figure just simulated while the menu after it is on the screen, else 0.
  int figure() const;
  // The views of the figure handed to the page.
  void show(int palette);

 private:
  const Program& program_;
  bool atMenu_ = false;
  // The last figure's picture: the page's memory is small.
  int shown_ = 0;
  Picture picture_;
  WebPanel panel_{page::Panel::Projections, this};
};

}  // namespace kt
