// A simulation's drawing as a picture for a slide or a worksheet: the graphics and the axis
// mark, without the menus, prompts, F6 hint and wait mark that lie over them on the screen.
#pragma once

#include "files/picture.h"
#include "runtime/machine.h"

namespace kt {

Picture drawingPicture(const Machine& m);

}  // namespace kt
