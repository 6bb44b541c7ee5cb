// The text layer as text: what a page shows beside the picture for those who read it with a
// screen reader, enlarge it or have it read aloud.
#pragma once

#include <string>

#include "runtime/textplane.h"

namespace kt {

// Every row as UTF-8, one a line ending in "\n", trailing blanks dropped; an empty cell is a
// space.
std::string textRows(const TextPlane& t);

}  // namespace kt
