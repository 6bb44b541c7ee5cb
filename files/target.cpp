/*
 * Classifies an output path by following its last name link by link until it reaches something to
 * write or a reason to refuse. Each round of whereTo() resolves the folder through resolvedPath(),
 * then looks at the last name with lstat; a link there supplies the path for the next round.
 * Nothing is opened or created, so the result holds only for the moment of the call. Refusals
 * carry either a message in about or a text in why.
 */
#include "files/target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/shared_folders.h"
#include "sys/path_parts.h"
#include "sys/shown.h"

namespace kt {

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool allDigits(const std::string& s) {
  // Nine digits at most, so the later atoi cannot overflow an int.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether FOLDER (resolved) is a process's table of descriptors, /proc/PID/fd or
// /proc/PID/task/TID/fd, and whose.
bool descriptorFolder(const std::string& folder, long& pid) {
  const std::string proc = "/proc/";
  if (folder.compare(0, proc.size(), proc) != 0 || folder.size() < proc.size() + 4 ||
      folder.compare(folder.size() - 3, 3, "/fd") != 0)
    return false;
  // "/proc/12/task/34/fd" leaves "12/task/34": pid becomes 12, and 34 need only be digits.
  std::string middle = folder.substr(proc.size(), folder.size() - proc.size() - 3);
  std::size_t task = middle.find("/task/");
  std::string p = task == std::string::npos ? middle : middle.substr(0, task);
  if (!allDigits(p) || (task != std::string::npos && !allDigits(middle.substr(task + 6))))
    return false;
  pid = std::atol(p.c_str());
  return true;
}

Target refused(Msg about) {
  Target t;
  t.about = about;
  return t;
}

Target cannot(const std::string& why) {
  Target t;
  t.why = why;
  return t;
}

Target cannot(int err) {
  return cannot(reason(err));
}

Target othersLink(const std::string& link) {
  return cannot(say(Msg::OthersLinkInSharedFolder, {shown(link)}));
}

Target descriptor(int fd) {
  Target t;
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return cannot(errno);
  // Access mode is a field, not a set of flags, so it is masked and compared whole.
  if ((flags & O_ACCMODE) == O_RDONLY) return cannot(say(Msg::ReadOnlyDescriptor));
  if (fstat(fd, &t.st) != 0) return cannot(errno);
  if (S_ISDIR(t.st.st_mode)) return refused(Msg::IsAFolder);
  t.kind = Target::Kind::Descriptor;
  t.fd = fd;
  return t;
}

}  // namespace

Target whereTo(const std::string& path) {
  if (path == "-") return descriptor(1);
  std::string p = path;
  bool throughLink = false;
  // Forty links may be followed; a forty-first ends the loop with ELOOP. Links inside the folder
  // part are counted separately by resolvedPath().
  for (int links = 0; links <= kMostLinks; ++links) {
    std::string name = baseOf(p);
    Resolved resolved = resolvedPath(folderOf(p));
    if (resolved.path.empty())
      return resolved.err ? cannot(resolved.err) : othersLink(resolved.link);
    const std::string& folder = resolved.path;
    if (name.empty() || name == "." || name == "..") return refused(Msg::IsAFolder);
    long pid = 0;
    bool descriptors = descriptorFolder(folder, pid);
    // Must come before the link is read: the text of an own descriptor's link may be no path at
    // all, as for a pipe. /dev/stdout arrives here as name "1" in this process's fd folder.
    if (descriptors && pid == getpid() && allDigits(name))
      return descriptor(std::atoi(name.c_str()));

    std::string full = joined(folder, name);
    Target t;
    if (lstat(full.c_str(), &t.st) != 0) {
      if (errno != ENOENT) return cannot(errno);
      // A new file is made only under the name given, not at the far end of a dangling link.
      if (throughLink) return refused(Msg::LinkToNowhere);
      if (stat(folder.c_str(), &t.st) != 0) return cannot(errno);
      if (!S_ISDIR(t.st.st_mode)) return cannot(ENOTDIR);
      t.kind = Target::Kind::New;
      t.path = full, t.folder = folder, t.name = name;
      return t;
    }
    // What another user put in a shared folder is judged where it stands.
    struct stat holder {};
    // The folder's mode and owner decide both whether a link may be followed and whether an
    // existing name may be written.
    if (stat(folder.c_str(), &holder) != 0) return cannot(errno);
    if (S_ISLNK(t.st.st_mode)) {
      if (!mayFollowLink(t.st, holder)) return othersLink(full);
      char buf[PATH_MAX];
      ssize_t n = readlink(full.c_str(), buf, sizeof buf - 1);
      if (n < 0) return cannot(errno);
      std::string to(buf, static_cast<std::size_t>(n));
      if (descriptors) {
        // Another process's descriptor: what it has open, by its name when it has one.
        if (stat(full.c_str(), &t.st) != 0) return cannot(errno);
        if (S_ISDIR(t.st.st_mode)) return refused(Msg::IsAFolder);
        if (!S_ISREG(t.st.st_mode)) {
          t.kind = Target::Kind::Node;
          // The path stays the /proc entry, since a pipe or socket has no other name to open.
          t.path = full;
          return t;
        }
        struct stat named;
        // The link's text may be out of date, the file having been deleted or its name reused.
        // Only the same device and inode prove that the name still leads to the open file.
        if (to.empty() || to[0] != '/' || stat(to.c_str(), &named) != 0 ||
            named.st_dev != t.st.st_dev || named.st_ino != t.st.st_ino)
          return refused(Msg::FileWithoutName);
      }
      // A relative link counts from the folder it stands in: "../c" in /a/b becomes /a/b/../c,
      // which the next round resolves.
      p = !to.empty() && to[0] == '/' ? to : joined(folder, to);
      throughLink = true;
      continue;
    }
    if (S_ISDIR(t.st.st_mode)) return refused(Msg::IsAFolder);
    if (!mayWriteName(t.st, holder))
      return cannot(say(S_ISCHR(t.st.st_mode) || S_ISBLK(t.st.st_mode)
                            ? Msg::DeviceInSharedFolder
                            : Msg::OthersFileInSharedFolder));
    // Links and folders are gone by now, so whatever is not a regular file is a device, pipe or
    // socket.
    t.kind = S_ISREG(t.st.st_mode) ? Target::Kind::File : Target::Kind::Node;
    t.path = full, t.folder = folder, t.name = name;
    return t;
  }
  return cannot(ELOOP);
}

}  // namespace kt
