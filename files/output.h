// The files the program writes. Every output is complete or not there at all: a regular file
// (or a new name) is written to a fresh temporary file beside it and renamed into place only
// when every output of the run is whole; what is not a regular file (a device, a pipe, a
// terminal, one of the program's descriptors such as /dev/stdout or "-") is written straight
// through and never replaced. Paths are told apart by what they open, however spelled.
//
//   OutputSet outs;
//   Output* png = outs.add("--png", path, error);   // before the run: a usage error if null
//   png->write(bytes, n);                          // any number of times; failures are kept
//   png->close();                                  // optional: done, nothing left open
//   outs.commit(error);                            // all outputs, or none and the old kept
//
// Runs that commit into the same folders at once take turns, each holding them from its commit
// until its set is destroyed (files/folder_locks.h): a run's tidying after the commit (old
// stage pictures) is done before the next puts its files in place.
// Destroying the set without a commit removes every temporary file. A signal that ends the
// program removes them too (see sys/signals.h), and a run killed beyond any handler has its
// temporary files removed by the next run that writes in that folder (files/temp_names.h).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/folder_locks.h"

namespace kt {

struct Target;

struct Leftover;

class Output {
 public:
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Buffered; false once any write has failed (the failure is reported by commit()).
  bool write(const void* data, std::size_t n);
  bool write(std::string_view s) { return write(s.data(), s.size()); }
  // Everything is written: the file is closed now, so that any number of outputs can be made
  // one after another, and put in place with the others at the commit.
  bool close();
  bool ok() const { return errno_ == 0; }
  int failure() const { return errno_; }  // errno of the first failure
  const std::string& option() const { return option_; }
  const std::string& path() const { return path_; }
  // Written straight into the target (a device, a pipe, a descriptor), not replaced.
  bool streamed() const { return temp_.empty(); }

 private:
  friend class OutputSet;
  Output() = default;
  bool flush();
  void discard();  // the temporary file removed

  std::string option_, path_;
  std::string target_;  // where the file is renamed to: the path with its links resolved
  std::string temp_;    // empty when streamed
  std::string backup_;  // the old file's second name while the set commits
  bool existed_ = false, movedAside_ = false, committed_ = false, closed_ = false;
  int fd_ = -1;
  Leftover* leftover_ = nullptr;  // the temporary file, known to the signal handlers
  int errno_ = 0;
  std::string buf_;
  // What it writes: device and inode, or the folder's and the new name.
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::string newName_;
};

class OutputSet {
 public:
  OutputSet() = default;
  ~OutputSet();
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;

  // Opens PATH for OPTION (the name used in messages). Null, with the reason, when it cannot
  // be written or names a file another output of this set already writes. May be called at
  // any time before commit(), for example once per numbered file in a folder.
  Output* add(const std::string& option, const std::string& path, std::string& error);
  // The output of this set that writes the file ST describes (an existing file), or null.
  const Output* writing(const struct stat& st) const;
  // Puts every output in place. On failure, with the reason, no output has changed anything
  // that was there before and no temporary file is left.
  bool commit(std::string& error);
  // Waits until no other run is putting files in this set's folders: a signal meanwhile ends
  // this run as before the commit. The commit waits so itself where not already done.
  void waitTurn();
  // The run failed before its commit: every temporary file is removed now, so that a folder
  // made for them can go too.
  void abandon();
  std::size_t size() const { return outs_.size(); }
  // The last add() failed for want of room or resources (a full disk, no inode left, too many
  // open files), not for anything in the path: a failure of the run, not of the command line.
  bool outOfRoom() const { return outOfRoom_; }

 private:
  void undo(std::size_t upTo);
  // The steps of add(): an output of the set that is the target's file already; the file
  // opened where it is (a descriptor, a device), or a new one beside the target that takes its
  // place at the commit. 0, or the errno of what failed.
  const Output* sameFile(const Output& o, const Target& t) const;
  static int openInPlace(Output& o, const Target& t);
  int openBeside(Output& o, const Target& t);
  std::vector<std::unique_ptr<Output>> outs_;
  std::set<std::pair<dev_t, ino_t>> tidied_;  // folders already rid of old leftovers
  bool done_ = false;
  FolderLocks locks_;  // from the commit on, until the set is gone
  bool outOfRoom_ = false;
  bool turnTaken_ = false;
};

// Whether ERR is the machine's (room, memory, open files, the device) rather than the path's.
bool isOutOfRoom(int err);

}  // namespace kt
