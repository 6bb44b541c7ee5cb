// The page's 授業用 menu, on the program's side: the figure of the simulation just begun is
// told to the page's script, which may then have it run again headless inside the page
// (kt_lesson_run) for its pictures: the animation of the drawing alone and the stage pictures.
#pragma once

#include "program/state.h"

namespace kt::lesson {

void simulationBegins(const State& v);

}  // namespace kt::lesson
