#include "files/output.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "sys/messages.h"
#include "sys/path_parts.h"
#include "sys/shown.h"
#include "sys/signals.h"

namespace kt {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string resolved(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Names that stand for an open stream rather than a file, even when the stream is a file.
bool isStreamName(const std::string& path) {
  return path == "/dev/stdout" || path == "/dev/stderr" || path.rfind("/dev/fd/", 0) == 0 ||
         path.rfind("/proc/", 0) == 0;
}

std::string randomSuffix() {
  static std::minstd_rand gen(std::random_device{}());
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s;
  for (int i = 0; i < 8; ++i) s.push_back(kChars[gen() % (sizeof kChars - 1)]);
  return s;
}

mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void syncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

Output::~Output() {
  discard();
}

bool Output::write(const void* data, std::size_t n) {
  if (errno_) return false;
  buf_.append(static_cast<const char*>(data), n);
  return buf_.size() < kBufferBytes || flush();
}

bool Output::flush() {
  std::size_t done = 0;
  while (!errno_ && done < buf_.size()) {
    ssize_t w = ::write(fd_, buf_.data() + done, buf_.size() - done);
    if (w > 0)
      done += static_cast<std::size_t>(w);
    else if (w < 0 && errno != EINTR)
      errno_ = errno;
    else if (w == 0)
      errno_ = EIO;
  }
  buf_.clear();
  return !errno_;
}

bool Output::finish() {
  flush();
  if (fd_ >= 0) {
    // A pipe or terminal cannot be synced, and need not be.
    if (!errno_ && !streamed() && fsync(fd_) != 0) errno_ = errno;
    if (close(fd_) != 0 && !errno_ && errno != EINTR) errno_ = errno;
    fd_ = -1;
  }
  return !errno_;
}

void Output::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty() && !committed_) unlink(temp_.c_str());
  forgetTemp(slot_);
  slot_ = -1;
}

OutputSet::~OutputSet() {
  for (auto& o : outs_) o->discard();
}

Output* OutputSet::add(const std::string& option, const std::string& path, std::string& error) {
  auto fail = [&](const std::string& why) -> Output* {
    error = option + ": " + why;
    return nullptr;
  };
  auto cannot = [&](int err) { return fail(say(Msg::CannotWrite, {shown(path), reason(err)})); };
  if (path.empty()) return error = say(Msg::NeedsFileName, {option}), nullptr;
  if (done_) return fail(say(Msg::OutputsAlreadyWritten));

  std::unique_ptr<Output> o(new Output());
  o->option_ = option;
  o->path_ = path;
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return cannot(errno);
  if (!exists) {
    struct stat lst;
    if (lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode))
      return fail(say(Msg::LinkToNowhere, {shown(path)}));
  }
  if (exists && S_ISDIR(st.st_mode)) return fail(say(Msg::IsAFolder, {shown(path)}));

  if (exists && (!S_ISREG(st.st_mode) || isStreamName(path))) {
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (S_ISREG(st.st_mode) ? O_APPEND : 0);
    o->fd_ = open(path.c_str(), flags);
    if (o->fd_ < 0) return cannot(errno);
    o->dev_ = st.st_dev;
    o->ino_ = st.st_ino;
  } else {
    if (exists) {
      // Through a link, the file the link points to is replaced; the link stays.
      o->target_ = resolved(path);
      if (o->target_.empty()) return cannot(errno);
      if (faccessat(AT_FDCWD, o->target_.c_str(), W_OK, AT_EACCESS) != 0) return cannot(errno);
      o->existed_ = true;
      o->dev_ = st.st_dev;
      o->ino_ = st.st_ino;
    } else {
      std::string folder = resolved(folderOf(path));
      if (folder.empty()) return cannot(errno);
      struct stat fst;
      if (stat(folder.c_str(), &fst) != 0 || !S_ISDIR(fst.st_mode)) return cannot(ENOTDIR);
      o->target_ = joined(folder, baseOf(path));
      o->dev_ = fst.st_dev;
      o->ino_ = fst.st_ino;
      o->newName_ = baseOf(path);
    }
    for (auto& other : outs_) {
      if ((other->dev_ == o->dev_ && other->ino_ == o->ino_ && other->newName_ == o->newName_) ||
          other->temp_ == o->target_)
        return fail(say(Msg::SameFile, {shown(path), other->option_, shown(other->path_)}));
    }
    // A hidden name beside the target, made only if it is new: never a link, never a user's.
    // Known to the signal handler from the moment it exists.
    SignalsHeld held;
    std::string folder = folderOf(o->target_);
    for (int tries = 0; o->fd_ < 0; ++tries) {
      std::string temp = joined(folder, "." + baseOf(o->target_) + "." + randomSuffix());
      bool clash = false;
      for (auto& other : outs_) clash = clash || other->target_ == temp;
      if (clash) continue;
      o->fd_ = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (o->fd_ >= 0)
        o->temp_ = temp;
      else if (errno != EEXIST || tries > 100)
        return cannot(errno);
    }
    o->slot_ = rememberTemp(o->temp_.c_str());
    if (o->existed_) {
      // The new file keeps the old one's owner (when allowed) and permissions.
      if (fchown(o->fd_, st.st_uid, st.st_gid) != 0) errno = 0;  // not allowed: it becomes ours
      fchmod(o->fd_, st.st_mode & 0777);
    } else {
      fchmod(o->fd_, newFileMode());
    }
    outs_.push_back(std::move(o));
    return outs_.back().get();
  }
  for (auto& other : outs_) {
    if (other->dev_ == o->dev_ && other->ino_ == o->ino_ && other->newName_.empty())
      return fail(say(Msg::SameFile, {shown(path), other->option_, shown(other->path_)}));
  }
  outs_.push_back(std::move(o));
  return outs_.back().get();
}

bool OutputSet::commit(std::string& error) {
  SignalsHeld held;
  done_ = true;
  for (auto& o : outs_) {
    if (!o->finish()) {
      error = o->option_ + ": " + say(Msg::CannotWrite, {shown(o->path_), reason(o->errno_)});
      for (auto& p : outs_) p->discard();
      return false;
    }
  }
  for (std::size_t i = 0; i < outs_.size(); ++i) {
    Output& o = *outs_[i];
    if (o.streamed()) continue;
    int err = 0;
    if (o.existed_) {
      // The old file keeps a second name until every output is in place, so that a later
      // failure can put it back.
      std::string folder = folderOf(o.target_);
      for (int tries = 0; o.backup_.empty() && tries < 100; ++tries) {
        std::string name = joined(folder, "." + baseOf(o.target_) + ".old." + randomSuffix());
        if (link(o.target_.c_str(), name.c_str()) == 0) {
          o.backup_ = name;
        } else if (errno != EEXIST) {
          // No hard links here (a FAT memory stick): the old file is moved aside instead.
          int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
          if (fd < 0) {
            if (errno == EEXIST) continue;
            err = errno;
            break;
          }
          close(fd);
          if (rename(o.target_.c_str(), name.c_str()) != 0) {
            err = errno;
            unlink(name.c_str());
            break;
          }
          o.backup_ = name;
          o.movedAside_ = true;
        }
      }
      if (o.backup_.empty() && !err) err = EEXIST;
    }
    if (!err && rename(o.temp_.c_str(), o.target_.c_str()) != 0) err = errno;
    if (err) {
      if (o.movedAside_)
        rename(o.backup_.c_str(), o.target_.c_str());
      else if (!o.backup_.empty())
        unlink(o.backup_.c_str());
      o.backup_.clear();
      undo(i);
      error = o.option_ + ": " + say(Msg::CannotWrite, {shown(o.path_), reason(err)});
      return false;
    }
    o.committed_ = true;
    forgetTemp(o.slot_);
    o.slot_ = -1;
  }
  for (auto& o : outs_) {
    if (!o->backup_.empty()) unlink(o->backup_.c_str());
    if (!o->streamed()) syncFolder(folderOf(o->target_));
  }
  return true;
}

void OutputSet::undo(std::size_t upTo) {
  for (std::size_t j = 0; j < upTo; ++j) {
    Output& o = *outs_[j];
    if (o.streamed() || !o.committed_) continue;
    if (!o.backup_.empty())
      rename(o.backup_.c_str(), o.target_.c_str());
    else
      unlink(o.target_.c_str());
    o.committed_ = false;
    o.temp_.clear();
  }
  for (auto& o : outs_) o->discard();
}

std::string numberedPath(const std::string& folder, const std::string& stem, int n, int digits,
                         const std::string& ext) {
  char num[32];
  std::snprintf(num, sizeof num, "%0*d", digits, n);
  return joined(folder.empty() ? "." : folder, stem + "-" + num + "." + ext);
}

}  // namespace kt
