// A writer whose library may crash when memory runs out (cairo does, inside its own calls)
// runs in a process of its own: its bytes come back through a pipe into the output, and a
// crash is one more failure with its reason, the run's own files and clean-up untouched.
#pragma once

#include <functional>
#include <string>

#include "files/output.h"

namespace kt {

// WRITE runs in the child and writes to the descriptor it is given; false with the reason.
// OPTION names the output in messages. True when WRITE succeeded and every byte is in OUT.
bool writeInOwnProcess(const std::string& option, Output& out,
                       const std::function<bool(int fd, std::string& error)>& write,
                       std::string& error);

// Writes N bytes to FD whatever the interruptions; false on a failure (errno says which).
bool writeAll(int fd, const void* data, std::size_t n);

}  // namespace kt
