#include "files/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/shared_folders.h"
#include "sys/messages.h"
#include "sys/path_parts.h"
#include "sys/shown.h"
#include "sys/signals.h"

namespace kt {

namespace {

// Why RESOLVED leads nowhere: its errno, or the link refused.
std::string why(const Resolved& r) {
  return r.err ? reason(r.err) : say(Msg::OthersLinkInSharedFolder, {shown(r.link)});
}

// DIR as it is now, R its resolution, when that succeeded.
FolderState there(const std::string& option, const std::string& dir, const Resolved& r,
                  std::string& error) {
  struct stat st;
  if (stat(r.path.c_str(), &st) != 0) {
    error = option + ": " + say(Msg::CannotWriteIn, {shown(dir), reason(errno)});
    return FolderState::Refused;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = option + ": " + say(Msg::NotAFolder, {shown(dir)});
    return FolderState::Refused;
  }
  if (access(r.path.c_str(), W_OK | X_OK) != 0) {
    error = option + ": " + say(Msg::CannotWriteIn, {shown(dir), reason(errno)});
    return FolderState::Refused;
  }
  return FolderState::There;
}

}  // namespace

FolderState checkFolder(const std::string& option, const std::string& dir, std::string& error,
                        std::string* resolved) {
  if (dir.empty()) {
    error = say(Msg::NeedsFolderName, {option});
    return FolderState::Refused;
  }
  Resolved r = resolvedPath(dir);
  if (!r.path.empty()) {
    if (resolved) *resolved = r.path;
    return there(option, dir, r, error);
  }
  if (r.err != ENOENT) {
    error = option + ": " +
            say(r.err ? Msg::CannotMakeFolder : Msg::CannotWriteIn, {shown(dir), why(r)});
    return FolderState::Refused;
  }
  // A new folder is made in one that is there.
  Resolved parent = resolvedPath(folderOf(dir));
  struct stat st;
  int err = parent.path.empty()                        ? parent.err
            : stat(parent.path.c_str(), &st) != 0      ? errno
            : !S_ISDIR(st.st_mode)                     ? ENOTDIR
            : access(parent.path.c_str(), W_OK | X_OK) ? errno
                                                       : 0;
  if (parent.path.empty() || err) {
    error =
        option + ": " + say(Msg::CannotMakeFolder, {shown(dir), err ? reason(err) : why(parent)});
    return FolderState::Refused;
  }
  if (resolved) *resolved = (parent.path == "/" ? "" : parent.path) + "/" + baseOf(dir);
  return FolderState::New;
}

bool makeFolder(const std::string& option, const std::string& dir, Leftover*& made,
                std::string& error) {
  made = nullptr;
  int err = 0;
  {
    // Held, so that a signal finds the folder among those it removes as soon as it exists.
    SignalsHeld held;
    if (mkdir(dir.c_str(), 0777) == 0) {
      made = rememberFolder(dir);
      return true;
    }
    err = errno;
  }
  if (err != EEXIST) {
    error = option + ": " + say(Msg::CannotMakeFolder, {shown(dir), reason(err)});
    return false;
  }
  // There before, or made by another run just now: the same rules as for a folder that was.
  Resolved r = resolvedPath(dir);
  if (r.path.empty()) {
    error =
        option + ": " + say(Msg::CannotMakeFolder, {shown(dir), r.err ? reason(EEXIST) : why(r)});
    return false;
  }
  return there(option, dir, r, error) == FolderState::There;
}

}  // namespace kt
