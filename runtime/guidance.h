// The line that tells the pupil what to do next, as the program reports it with its wait, and
// the name of the scene on the screen as the program gives it. The page shows the line beside
// the picture and the window in its title bar; both say the same, so it is taken from here.
#pragma once

#include <string>

#include "runtime/waits.h"

namespace kt {

// UTF-8 with the readings of its kanji marked as {漢字|かんじ}, for a page that can show them;
// empty while no key does anything.
std::string guidanceMarked(const Situation& s);
// The same line as plain text.
std::string guidance(const Situation& s);
// Marked text without its readings.
std::string withoutReadings(const std::string& marked);
// What the picture shows, for those who cannot see it, as the program names it; empty before
// the program has said how.
std::string sceneLabel(const Situation& s);

}  // namespace kt
