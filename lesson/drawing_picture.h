// A simulation's drawing as a picture for a slide or a worksheet: the graphics and the axis
// mark, without the menus, prompts, F6 hint and wait mark that lie over them on the screen.
#pragma once

#include "files/picture.h"
#include "runtime/machine.h"

namespace kt {

Picture drawingPicture(const Machine& m);

// One picture kept for a whole run and brought up to date inside a rectangle only, so an
// animation's frame costs what changed in it: the drawing alone, or the screen as shown.
class RunningLook {
 public:
  explicit RunningLook(bool shown) : shown_(shown) {}
  // The look of m; outside `changed` it is the picture of the call before (the whole screen
  // is composed at the first call).
  const Picture& update(const Machine& m, Rect changed);

 private:
  bool shown_;
  Picture p_;
  TextPlane axis_;  // the axis column of the text layer, alone
};

}  // namespace kt
