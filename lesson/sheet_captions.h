// What the worksheet writes beside each figure, from its true solid: the lengths the question
// gives ("底面の半径 6 cm") and the solid's name on the answer, in the sheet's language.
#pragma once

#include <string>
#include <vector>

#include "lesson/solid.h"
#include "sys/language.h"

namespace kt {

std::string sheetName(const Solid& s, Language l);
std::vector<std::string> sheetMeasures(const Solid& s, Language l);

}  // namespace kt
