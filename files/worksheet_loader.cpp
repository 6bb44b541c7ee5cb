// Writes the worksheet through the module beside the program (files/worksheet_module.h),
// loaded in the process that draws it, so that the program itself never loads cairo.
#include <dlfcn.h>

#include "files/worksheet_module.h"
#include "files/writer_process.h"
#include "sys/messages.h"
#include "sys/own_module.h"

namespace kt {

// Not exported with the rest of the program: the module has a function of this name, its own.
__attribute__((visibility("hidden"))) bool writeWorksheet(
    const std::vector<WorksheetFigure>& figures, const Palette& palette, Language language,
    Output& out, std::string& error) {
  auto draw = [&](int fd, std::string& why) {
    void* module = openOwnModule(kWorksheetModuleName, why);
    auto entry =
        module ? reinterpret_cast<DrawWorksheetFn>(dlsym(module, kWorksheetModuleEntry)) : nullptr;
    if (!entry) {
      why = "--sheet: " +
            say(Msg::NoSheetWriter,
                {module ? std::string(kWorksheetModuleName) + " has no writer in it" : why});
      return false;
    }
    return entry(&figures, &palette, language, fd, &why);
  };
  return writeInOwnProcess("--sheet", out, draw, error);
}

}  // namespace kt
