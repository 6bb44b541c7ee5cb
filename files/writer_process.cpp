/*
 * Forks a child that runs the caller's callback on the write end of one pipe, while the parent
 * copies what arrives into the output. A second pipe carries the child's verdict byte and, after a
 * failure, its reason. The parent drains the data pipe, then the verdict pipe, then reaps the
 * child, and only then decides what to report.
 */
#include "files/writer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "sys/messages.h"
#include "sys/shown.h"
#include "sys/signals.h"

namespace kt {

namespace {

// What the child says on its second pipe: one of these, then the reason for kFailed.
constexpr char kDone = 'D', kFailed = 'F', kNoMemory = 'M';

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

[[noreturn]] void child(int data, int said, const std::function<bool(int, std::string&)>& write) {
  // Signals end the child as they would any process: the run's own files are the parent's to
  // remove, and a parent gone leaves the child a closed pipe.
  defaultSignals();
  char what = kFailed;
  std::string error;
  try {
    if (write(data, error)) what = kDone;
  } catch (const std::bad_alloc&) {
    what = kNoMemory;
  }
  ::close(data);
  if (!writeAll(said, &what, 1) || (what == kFailed && !writeAll(said, error.data(), error.size())))
    _exit(1);
  // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
  // otherwise run or be flushed twice.
  _exit(what == kDone ? 0 : 1);
}

std::string signalName(int sig) {
  // Null for a number without an abbreviation, so the bare number is shown; SEGV becomes SIGSEGV.
  const char* abbrev = sigabbrev_np(sig);
  return abbrev ? std::string("SIG") + abbrev : std::to_string(sig);
}

}  // namespace

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    // A pipe may take only part of the bytes, so the rest goes round again.
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool writeInOwnProcess(const std::string& option, Output& out,
                       const std::function<bool(int fd, std::string& error)>& write,
                       std::string& error) {
  auto cannot = [&](int err) {
    error = option + ": " + say(Msg::CannotWrite, {shown(out.path()), reason(err)});
    return false;
  };
  int data[2], said[2];
  if (pipe2(data, O_CLOEXEC) != 0) return cannot(errno);
  if (pipe2(said, O_CLOEXEC) != 0) {
    int err = errno;
    ::close(data[0]), ::close(data[1]);
    return cannot(err);
  }
  pid_t pid = fork();
  if (pid == 0) {
    ::close(data[0]), ::close(said[0]);
    child(data[1], said[1], write);
  }
  // Saved first, since the closes below may overwrite errno.
  int forkErr = errno;
  // While the parent held these write ends, its reads would never see end of file.
  closeFd(data[1]), closeFd(said[1]);
  if (pid < 0) {
    closeFd(data[0]), closeFd(said[0]);
    return cannot(forkErr);
  }

  char buf[64 * 1024];
  int readErr = 0;
  for (;;) {
    ssize_t n = read(data[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readErr = errno;
    // An output that fails stops the child: it finds its pipe closed.
    if (n <= 0 || !out.write(buf, static_cast<std::size_t>(n))) break;
  }
  // Closed before the verdict is awaited: a child still writing to a full pipe would otherwise
  // block, and the parent with it.
  closeFd(data[0]);
  std::string message;
  for (;;) {
    ssize_t n = read(said[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    message.append(buf, static_cast<std::size_t>(n));
  }
  closeFd(said[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  // Checked before the child's status, because a failed output can itself make the child die of a
  // broken pipe.
  if (!out.ok()) return cannot(out.failure());
  if (readErr) return cannot(readErr);
  if (WIFSIGNALED(status)) {
    error =
        option + ": " + say(Msg::WriterStopped, {shown(out.path()), signalName(WTERMSIG(status))});
    return false;
  }
  // The child exited without a verdict, so success can't be assumed.
  if (message.empty()) return cannot(EIO);
  switch (message[0]) {
    case kDone:
      return true;
    case kNoMemory:
      return cannot(ENOMEM);
    default:
      error = message.substr(1);
      return false;
  }
}

}  // namespace kt
