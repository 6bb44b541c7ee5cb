// A folder the outputs are written into (--stages, and every output of several figures): one
// there already, reached by no link another user planted in a shared folder
// (files/shared_folders.h), that this user may write in, or a new one in such a folder.
// Another run making the same folder at the same moment is no failure: what it made is
// judged as one that was there before.
#pragma once

#include <string>

namespace kt {

struct Leftover;

enum class FolderState { Refused, There, New };

// Whether DIR can take the outputs; makes nothing. RESOLVED, when given, is where DIR leads:
// the folder itself, or the one it would be made in joined with its name. Refused comes with
// ERROR, a line beginning with OPTION.
FolderState checkFolder(const std::string& option, const std::string& dir, std::string& error,
                        std::string* resolved = nullptr);

// Makes DIR unless it is there. MADE is set, and known to the signal handlers, only when this
// run made it.
bool makeFolder(const std::string& option, const std::string& dir, Leftover*& made,
                std::string& error);

}  // namespace kt
