// What the worksheet's pages of nets say of a solid: the lengths given (those stated and those
// the working needs, so that each question can be answered from the page), the questions
// (the sector's angle, the side's area or the surface area, the volume) and their workings.
// In the sheet's language.
#pragma once

#include "files/worksheet.h"
#include "lesson/solid.h"
#include "sys/language.h"

namespace kt {

WorksheetFigure::Nets netSheetOf(const Solid& s, Language l);

}  // namespace kt
