// Folders anyone may write in and whose sticky bit keeps each name its owner's (/tmp, a class's
// share made with mode 1777): there a name another user put can be a trap, a link to a file of
// the one who runs the program, or a name to be replaced by the program's output. The rules
// hold for root too:
//   - a link standing in such a folder is followed only when it belongs to the user running
//     or to the folder's owner (the rule of the kernel's fs.protected_symlinks = 1, which
//     governs only the links the kernel follows itself, and may be off);
//   - an existing name there that is not the user's own is neither replaced nor written into,
//     nor is a device, whoever owns it (the hard link to a disk that anyone can make where
//     fs.protected_hardlinks is off). A regular file is replaced by a new one, never written
//     into, so that another name of it (a hard link) keeps what it held.
// Every link the program resolves itself goes through resolvedPath().
#pragma once

#include <sys/stat.h>

#include <string>

namespace kt {

// Sticky and writable by all.
bool sharedFolder(const struct stat& folder);

// Whether the link LINK (its lstat) standing in the folder FOLDER (its stat) may be followed.
bool mayFollowLink(const struct stat& link, const struct stat& folder);

// Whether the existing name NAME (its lstat) in FOLDER may be written by this user.
bool mayWriteName(const struct stat& name, const struct stat& folder);

struct Resolved {
  std::string path;  // absolute, no link, no "." or ".."; empty on failure
  int err = 0;       // errno on failure, 0 when refused for a link
  std::string link;  // the link refused, as resolved up to it
};

// PATH, which must be there, with every link resolved as realpath() does, refusing any link
// mayFollowLink() does not allow.
Resolved resolvedPath(const std::string& path);

}  // namespace kt
