// Modules the program loads when a run first needs them (the window, the worksheet's PDF
// writer), so that a run which needs neither never loads the libraries behind them.
#pragma once

#include <string>

namespace kt {

// The module `name` from the program's own folder, kept loaded for the whole run; null, with
// the loader's reason in `why`, when it cannot be opened.
void* openOwnModule(const char* name, std::string& why);

}  // namespace kt
