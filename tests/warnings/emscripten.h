// Stands in for Emscripten's header when the host's clang checks the page's C++: its macros for
// the calls into JavaScript come from tests/clang_warnings.sh, which makes each the declaration
// of its C++ side, its JavaScript body dropped.
#pragma once

extern "C" double emscripten_get_now(void);
