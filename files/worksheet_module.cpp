// The worksheet's writer as the module the program loads for --sheet (worksheet_module.h).
#include "files/worksheet_module.h"

extern "C" __attribute__((visibility("default"))) bool kt_write_worksheet(
    const std::vector<kt::WorksheetFigure>* figures, const kt::Palette* palette,
    kt::Language language, int fd, std::string* error) {
  return kt::drawWorksheet(*figures, *palette, language, fd, *error);
}
