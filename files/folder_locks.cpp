/*
 * Opens the folders, sorts them and locks them one by one; the descriptors stay in fds_, and
 * closing them in the destructor lets the locks go.
 */
#include "files/folder_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

namespace kt {

FolderLocks::~FolderLocks() {
  for (int fd : fds_) close(fd);
}

void FolderLocks::take(const std::vector<std::string>& folders) {
  struct Folder {
    dev_t dev;
    ino_t ino;
    int fd;
  };
  std::vector<Folder> open;
  for (const std::string& f : folders) {
    // A folder that can't be opened is passed over without an error.
    int fd = ::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0)
      open.push_back({st.st_dev, st.st_ino, fd});
    else if (fd >= 0)
      close(fd);
  }
  std::sort(open.begin(), open.end(), [](const Folder& a, const Folder& b) {
    return std::tie(a.dev, a.ino) < std::tie(b.dev, b.ino);
  });
  for (std::size_t i = 0; i < open.size(); ++i) {
    const Folder& f = open[i];
    // A folder named twice sorts next to itself; a second flock through its other descriptor would
    // wait for ever on the first.
    bool again = i > 0 && open[i - 1].dev == f.dev && open[i - 1].ino == f.ino;
    int got = -1;
    while (!again && (got = flock(f.fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (got == 0)
      fds_.push_back(f.fd);
    else
      close(f.fd);
  }
}

}  // namespace kt
