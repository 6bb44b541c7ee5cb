// Runs that write into the same folders at the same moment put their files in place one after
// the other, so that what a folder holds after them is one run's whole set and never a mix:
// a run takes a lock on each folder it writes in (flock on the folder itself, so that nothing
// is left behind in it) before its commit, and keeps it until it is done with them. Taken in
// one order, by device and inode, so that two runs never wait for each other. A folder that
// takes no lock (a network share) is written as it would be without.
#pragma once

#include <string>
#include <vector>

namespace kt {

class FolderLocks {
 public:
  FolderLocks() = default;
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  // Waits until every one of FOLDERS is this run's. Once for a run.
  void take(const std::vector<std::string>& folders);

 private:
  std::vector<int> fds_;
};

}  // namespace kt
