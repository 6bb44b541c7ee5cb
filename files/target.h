// Where an output's path leads, judged by what it opens and not by how it is spelled: one of
// the program's own descriptors (/dev/stdout, //dev/stdout, /dev/fd/1, /proc/self/fd/1, and
// "-" for standard output), a device or pipe to write into, or a regular file (or a new
// name) in a real folder, links followed (/proc/self/cwd/a.png is the a.png of that folder)
// but for those another user planted in a shared folder, and never another user's name there
// (files/shared_folders.h).
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "sys/messages.h"

namespace kt {

struct Target {
  enum class Kind {
    Refused,     // `why` says why
    Descriptor,  // `fd`, open for writing
    Node,        // a device, a pipe or a socket at `path`
    File,        // the regular file `path` (= folder/name)
    New,         // no file yet at `path` (= folder/name)
  };
  Kind kind = Kind::Refused;
  // Why it is refused: a message about the path ({1}), or else a reason to go after
  // "cannot write PATH: ".
  std::optional<Msg> about;
  std::string why;
  int fd = -1;
  std::string path, folder, name;
  // Of what is written: the descriptor's file, the node, the file; of the folder for New.
  struct stat st {};
};

Target whereTo(const std::string& path);

}  // namespace kt
