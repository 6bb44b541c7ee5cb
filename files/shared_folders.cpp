#include "files/shared_folders.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace kt {

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

// The names of PATH onto TODO, the first on top; an empty one marks a slash.
void pushNames(const std::string& path, std::vector<std::string>& todo) {
  std::vector<std::string> names;
  std::size_t from = 0;
  for (;;) {
    std::size_t slash = path.find('/', from);
    names.push_back(path.substr(from, slash == std::string::npos ? slash : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) todo.push_back(*it);
}

}  // namespace

bool sharedFolder(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

bool mayFollowLink(const struct stat& link, const struct stat& folder) {
  return !sharedFolder(folder) || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

bool mayWriteName(const struct stat& name, const struct stat& folder) {
  // A device there is another's hard link to it (where the kernel's fs.protected_hardlinks is
  // off), whoever owns it: written into, it would be the disk.
  if (sharedFolder(folder) && (S_ISCHR(name.st_mode) || S_ISBLK(name.st_mode))) return false;
  if (!(folder.st_mode & S_ISVTX) || name.st_uid == geteuid()) return true;
  if (sharedFolder(folder)) return false;
  // Elsewhere the kernel's own rule for a sticky folder: root, or the folder's owner.
  return geteuid() == 0 || folder.st_uid == geteuid();
}

Resolved resolvedPath(const std::string& path) {
  Resolved r;
  auto failed = [&](int err) {
    r.err = err;
    return r;
  };
  if (path.empty()) return failed(ENOENT);
  std::string done;  // what is resolved so far; empty for "/"
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return failed(errno);
    done = cwd;
    if (done == "/") done.clear();
  }
  std::vector<std::string> todo;
  pushNames(path, todo);
  int links = 0;
  while (!todo.empty()) {
    std::string name = todo.back();
    todo.pop_back();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      done.erase(done.rfind('/') == std::string::npos ? 0 : done.rfind('/'));
      continue;
    }
    std::string next = done + "/" + name;
    struct stat st;
    if (lstat(next.c_str(), &st) != 0) return failed(errno);
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMostLinks) return failed(ELOOP);
      struct stat folder;
      if (stat(done.empty() ? "/" : done.c_str(), &folder) != 0) return failed(errno);
      if (!mayFollowLink(st, folder)) {
        r.link = next;
        return r;
      }
      char buf[PATH_MAX];
      ssize_t n = readlink(next.c_str(), buf, sizeof buf);
      if (n < 0) return failed(errno);
      if (n == 0) return failed(ENOENT);
      if (static_cast<std::size_t>(n) == sizeof buf) return failed(ENAMETOOLONG);
      std::string to(buf, static_cast<std::size_t>(n));
      if (to[0] == '/') done.clear();
      pushNames(to, todo);
      continue;
    }
    if (!S_ISDIR(st.st_mode) && !todo.empty()) return failed(ENOTDIR);
    done = next;
  }
  r.path = done.empty() ? "/" : done;
  return r;
}

}  // namespace kt
