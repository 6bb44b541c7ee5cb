// One figure's simulation run headless, from the start to its after-simulation menu, with the
// pictures a lesson is made of taken as the stages finish drawing (the drawing alone), or, for
// the screen as it is, at the wait for a key that follows each stage.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/picture.h"
#include "program/figure_records.h"
#include "runtime/palette.h"
#include "runtime/trace.h"

namespace kt {

struct FigureRunOptions {
  FigureSettings settings;
  const Palette* palette = &kPalette;  // the run's colours (the trace and --text pictures)
  bool text = false;  // the screen as shown, text layer and marks included, not the drawing alone
  int at = 0;         // the picture kept: after this many sweep positions, or 0 for the end
  double holdMs = 2000;  // how long the animation holds each wait for a key
  Trace* trace = nullptr;
  // A figure of one's own, swept in place of the record's figure (whose keys lead to it).
  const OwnFigure* own = nullptr;
  // The frames of the animation, from the generating figure to the finished figure, each with
  // the time it appears on the animation's clock (waits held holdMs); none: no animation.
  // Each differs from the frame before only inside `changed`.
  std::function<void(const Picture&, Rect changed, double ms)> frame;
};

struct StagePicture {
  std::string name;  // "1-figure", "2-sweep", "3-outline", "4-thick"
  Picture picture;
};

struct FigureRun {
  std::vector<StagePicture> stages;
  Picture picture;  // at the end, or after `at` positions
  // The generating figure and the finished solid as drawings, whatever the look asked for.
  Picture figureDrawing, solidDrawing;
  int positions = 0;
  bool reachedMenu = false;  // the keys ran out at the after-simulation menu, as they should
  double endMs = 0;          // when the animation's last frame ends, on the same clock
};

FigureRun runFigure(const Figure& f, const FigureRunOptions& o);

// The name of the stage picture taken when `what` is drawn, or empty (a sweep position).
std::string stageName(Drawn what);

}  // namespace kt
