// The names of the program's own files beside an output, while a run writes it:
//   .kaitentai.PID.RANDOM.tmp    the new file, until it is renamed into place
//   .kaitentai.PID.RANDOM.old    a second name of the old file while the outputs commit
//   .kaitentai.PID.RANDOM.moved  the old file itself, where a folder allows no second name
// Short whatever the output's name (a name may take all 255 bytes), hidden, and marked with
// the process that made them, so that a later run can tell a killed run's leftovers from a
// user's file and from a file another run is still writing.
#pragma once

#include <string>

namespace kt {

enum class TempKind { New, Second, Moved };

// A fresh name of KIND for this process (only a name: nothing is made).
std::string tempName(TempKind kind);

// Removes from FOLDER what runs that are gone (killed beyond any handler) left there: names
// of the form above, regular files of this user, whose process no longer exists. A moved old
// file is the only copy of what a user had and stays.
void removeLeftovers(const std::string& folder);

}  // namespace kt
