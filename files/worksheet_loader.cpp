// Writes the worksheet through the module beside the program (files/worksheet_module.h).
#include <dlfcn.h>

#include "files/worksheet_module.h"
#include "sys/messages.h"
#include "sys/own_module.h"

namespace kt {

// Not exported with the rest of the program: the module has a function of this name, its own.
__attribute__((visibility("hidden"))) bool writeWorksheet(
    const std::vector<WorksheetFigure>& figures, const Palette& palette, Output& out,
    std::string& error) {
  std::string why;
  void* module = openOwnModule(kWorksheetModuleName, why);
  auto write =
      module ? reinterpret_cast<WriteWorksheetFn>(dlsym(module, kWorksheetModuleEntry)) : nullptr;
  if (!write) {
    error = "--sheet: " +
            say(Msg::NoSheetWriter,
                {module ? std::string(kWorksheetModuleName) + " has no writer in it" : why});
    return false;
  }
  return write(&figures, &palette, &out, &error);
}

}  // namespace kt
