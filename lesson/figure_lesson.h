// Figures by their numbers, each run headless to its after-simulation menu and its pictures
// written: one file per output for one figure, a folder of one file per figure for several
// (figure-01.gif, ...), and a worksheet of them all.
#pragma once

#include <string>
#include <vector>

#include "lesson/lesson_request.h"
#include "lesson/written_lines.h"

namespace kt {

struct LessonFailure {
  std::string message;
  bool usage = false;  // the values given are at fault (exit 2), not the run or the disk
};

// True when everything was written; nothing is written otherwise. `written`, when given,
// gets each output in the order of the options, once it is on the disk.
bool runLesson(const LessonRequest& o, LessonFailure& failure,
               std::vector<Written>* written = nullptr);

}  // namespace kt
