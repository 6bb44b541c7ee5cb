#include "sys/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kt {

StandardStreams openClosedStandardStreams() {
  StandardStreams s;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == 1) s.outputClosed = true;
    // The lowest free number is this one, the lower ones being open by now.
    int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got != fd) {
      if (got >= 0) close(got);
      s.opened = false;
      return s;
    }
  }
  return s;
}

}  // namespace kt
