#include "files/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/target.h"
#include "files/temp_names.h"
#include "sys/messages.h"
#include "sys/path_parts.h"
#include "sys/shown.h"
#include "sys/signals.h"

namespace kt {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr int kTries = 100;

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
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
  ::close(fd);
}

}  // namespace

bool isOutOfRoom(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EIO:
      return true;
    default:
      return false;
  }
}

Output::~Output() {
  discard();
}

bool Output::write(const void* data, std::size_t n) {
  if (errno_) return false;
  if (closed_) {
    errno_ = EBADF;
    return false;
  }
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

bool Output::close() {
  if (closed_) return !errno_;
  flush();
  buf_.shrink_to_fit();
  if (fd_ >= 0) {
    // A pipe or terminal cannot be synced, and need not be.
    if (!errno_ && !streamed() && fsync(fd_) != 0) errno_ = errno;
    if (::close(fd_) != 0 && !errno_ && errno != EINTR) errno_ = errno;
    fd_ = -1;
  }
  closed_ = true;
  return !errno_;
}

void Output::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty() && !committed_) unlink(temp_.c_str());
  forget(leftover_);
  leftover_ = nullptr;
}

OutputSet::~OutputSet() {
  abandon();
}

void OutputSet::abandon() {
  for (auto& o : outs_) o->discard();
}

const Output* OutputSet::writing(const struct stat& st) const {
  for (auto& o : outs_)
    if (o->newName_.empty() && o->dev_ == st.st_dev && o->ino_ == st.st_ino) return o.get();
  return nullptr;
}

Output* OutputSet::add(const std::string& option, const std::string& path, std::string& error) {
  auto fail = [&](const std::string& why) -> Output* {
    error = option + ": " + why;
    return nullptr;
  };
  auto cannot = [&](const std::string& why) {
    return fail(say(Msg::CannotWrite, {shown(path), why}));
  };
  outOfRoom_ = false;
  if (path.empty()) return error = say(Msg::NeedsFileName, {option}), nullptr;
  if (done_) return fail(say(Msg::OutputsAlreadyWritten));

  Target t = whereTo(path);
  if (t.kind == Target::Kind::Refused) {
    return t.about ? fail(say(*t.about, {shown(path)})) : cannot(t.why);
  }
  std::unique_ptr<Output> o(new Output());
  o->option_ = option;
  o->path_ = path;
  o->dev_ = t.st.st_dev;
  o->ino_ = t.st.st_ino;
  if (t.kind == Target::Kind::New) o->newName_ = t.name;
  if (const Output* other = sameFile(*o, t))
    return fail(say(Msg::SameFile, {shown(path), other->option_, shown(other->path_)}));

  const bool inPlace = t.kind == Target::Kind::Descriptor || t.kind == Target::Kind::Node;
  if (int err = inPlace ? openInPlace(*o, t) : openBeside(*o, t)) {
    // The system's own refusal: the path's fault, or the machine's (a full disk).
    outOfRoom_ = isOutOfRoom(err);
    return cannot(reason(err));
  }
  outs_.push_back(std::move(o));
  return outs_.back().get();
}

const Output* OutputSet::sameFile(const Output& o, const Target& t) const {
  for (auto& other : outs_) {
    bool same = other->dev_ == o.dev_ && other->ino_ == o.ino_ && other->newName_ == o.newName_;
    // A name that was new for one output and a file by the next (made in between) is still
    // the one file: both would be put in its place.
    same = same || (!t.path.empty() && other->target_ == t.path);
    // A descriptor the set opened itself is one of its own files.
    bool own = t.kind == Target::Kind::Descriptor && other->fd_ == t.fd;
    if (same || own || (!t.path.empty() && other->temp_ == t.path)) return other.get();
  }
  return nullptr;
}

int OutputSet::openInPlace(Output& o, const Target& t) {
  if (t.kind == Target::Kind::Descriptor)
    o.fd_ = fcntl(t.fd, F_DUPFD_CLOEXEC, 3);
  else
    o.fd_ = open(t.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return o.fd_ < 0 ? errno : 0;
}

int OutputSet::openBeside(Output& o, const Target& t) {
  o.target_ = t.path;
  struct stat folder;
  if (stat(t.folder.c_str(), &folder) != 0) return errno;
  if (t.kind == Target::Kind::File) {
    if (faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    o.existed_ = true;
  }
  if (tidied_.insert({folder.st_dev, folder.st_ino}).second) removeLeftovers(t.folder);

  // A hidden name beside the target, made only if it is new: never a link, never a user's.
  // Known to the signal handlers from the moment it exists.
  SignalsHeld held;
  for (int tries = 0; o.fd_ < 0; ++tries) {
    std::string temp = joined(t.folder, tempName(TempKind::New));
    o.fd_ = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (o.fd_ >= 0)
      o.temp_ = temp;
    else if (errno != EEXIST || tries > kTries)
      return errno;
  }
  o.leftover_ = rememberTemp(o.temp_);
  if (o.existed_) {
    // The new file keeps the old one's owner (when allowed) and permissions.
    if (fchown(o.fd_, t.st.st_uid, t.st.st_gid) != 0) errno = 0;  // not allowed: it becomes ours
    fchmod(o.fd_, t.st.st_mode & 0777);
  } else {
    fchmod(o.fd_, newFileMode());
  }
  return 0;
}

void OutputSet::waitTurn() {
  if (turnTaken_) return;
  turnTaken_ = true;
  std::vector<std::string> writtenIn;
  for (auto& o : outs_)
    if (!o->streamed()) writtenIn.push_back(folderOf(o->target_));
  locks_.take(writtenIn);
}

bool OutputSet::commit(std::string& error) {
  waitTurn();
  SignalsHeld held;
  done_ = true;
  for (auto& o : outs_) {
    if (!o->close()) {
      error = o->option_ + ": " + say(Msg::CannotWrite, {shown(o->path_), reason(o->errno_)});
      for (auto& p : outs_) p->discard();
      return false;
    }
  }
  for (std::size_t i = 0; i < outs_.size(); ++i) {
    Output& o = *outs_[i];
    if (o.streamed()) continue;
    int err = 0;
    // A file made at a new name while the run went on must come back too if the set fails.
    struct stat now;
    if (!o.existed_ && lstat(o.target_.c_str(), &now) == 0 && !S_ISDIR(now.st_mode))
      o.existed_ = true;
    if (o.existed_) {
      // The old file keeps a second name until every output is in place, so that a later
      // failure can put it back.
      std::string folder = folderOf(o.target_);
      for (int tries = 0; o.backup_.empty() && tries < kTries; ++tries) {
        std::string name = joined(folder, tempName(TempKind::Second));
        if (link(o.target_.c_str(), name.c_str()) == 0) {
          o.backup_ = name;
        } else if (errno != EEXIST) {
          // No hard links here (a FAT memory stick): the old file is moved aside instead.
          name = joined(folder, tempName(TempKind::Moved));
          int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
          if (fd < 0) {
            if (errno == EEXIST) continue;
            err = errno;
            break;
          }
          ::close(fd);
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
    forget(o.leftover_);
    o.leftover_ = nullptr;
  }
  std::set<std::string> folders;
  for (auto& o : outs_) {
    if (!o->backup_.empty()) unlink(o->backup_.c_str());
    if (!o->streamed()) folders.insert(folderOf(o->target_));
  }
  for (const std::string& f : folders) syncFolder(f);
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

}  // namespace kt
