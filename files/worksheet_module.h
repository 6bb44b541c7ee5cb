// Where the program finds the worksheet's PDF writer: a module beside the program, loaded
// only by a run that writes a worksheet, so that no other run loads cairo, its fonts and the
// display libraries cairo brings with it.
#pragma once

#include <string>
#include <vector>

#include "files/output.h"
#include "files/worksheet.h"
#include "runtime/palette.h"

namespace kt {

constexpr char kWorksheetModuleName[] = "kaitentai-sheet.so";
constexpr char kWorksheetModuleEntry[] = "kt_write_worksheet";
// The entry's type: drawWorksheet's.
using DrawWorksheetFn = bool (*)(const std::vector<WorksheetFigure>*, const Palette*, Language,
                                 int fd, std::string*);

}  // namespace kt
