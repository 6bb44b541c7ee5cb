// The page's 切り口 panel: the cuts of the last simulated figure's solid, through the axis and
// across it at a height, drawn as --section draws them, on demand while the program waits.
#pragma once

#include "files/picture.h"
#include "page/web_panel.h"
#include "program/program.h"
#include "program/routines.h"

namespace kt {

class WebCuts {
 public:
  // Offered to the page for as long as this lives.
  explicit WebCuts(const Program& program) : program_(program) {}

  // The live program has handed over to `r`.
  void continued(Routine r) { atMenu_ = r == AFTERSIM; }
  // The figure just simulated while the menu after it is on the screen, else 0.
  int figure() const;
  // View 0 (through the axis) or 1 (across at `height`) of the figure handed to the page.
  // The height is in cm above the solid's lowest point; the page is in Japanese.
  void show(int view, double height, int palette);

 private:
  const Program& program_;
  bool atMenu_ = false;
  // The last figure's finished solid: the page's memory is small.
  int solidOf_ = 0;
  Picture solid_;
  WebPanel panel_{page::Panel::Cuts, this};
};

}  // namespace kt
