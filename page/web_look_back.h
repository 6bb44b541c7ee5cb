// The page's 振り返り: any position of the last sweep shown again on the canvas, from the frames
// the page's recorder keeps. The page calls in while the program waits for a key, so the
// program's loop is never woken for it.
#pragma once

#include "lesson/simulation_recorder.h"
#include "page/web_panel.h"

namespace kt {

class WebLookBack {
 public:
  // Offered to the page for as long as this lives.
  explicit WebLookBack(const SimulationRecorder& recorder) : recorder_(recorder) {}

  // While the simulation is on the screen: a sweep of the figure gone back to the grid is over.
  int positions() const { return recorder_.recording() ? recorder_.positions() : 0; }
  // Position k in the page's palette `palette`, handed to the page as RGBA.
  void show(int k, int palette);

 private:
  const SimulationRecorder& recorder_;
  WebPanel panel_{page::Panel::LookBack, this};
};

}  // namespace kt
