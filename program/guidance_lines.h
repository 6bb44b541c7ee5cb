// The line that tells the pupil what to do at each of the program's waits, in Japanese, the
// readings of its kanji marked as {漢字|かんじ}, and the name of what the picture shows. The
// program knows which stage Enter starts next, so it says so; the run-time passes the line and
// the names on to the window and the page, which alone show them.
#pragma once

#include <string>

#include "program/wait_kinds.h"
#include "runtime/waits.h"

namespace kt {

// What Enter starts at a wait between two stages of a simulation.
enum class NextStage { Sweep, Outline, Thick, Menu };

// The line of a wait that leads to one place whatever the figure: the grid, the settings,
// the running sweep, the pause and the menu after a simulation.
const char* guidanceLine(WaitKind kind);
// The line of a wait whose Enter starts `next`.
const char* guidanceLine(NextStage next);

// What the picture shows, for those who cannot see it: 「円柱のシミュレーション：40 / 100
// （一時停止中）」 in a pause; a running sweep is 「…：回転中」, the same at every position.
std::string sceneName(const Situation& s);

}  // namespace kt
