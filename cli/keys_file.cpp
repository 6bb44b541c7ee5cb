#include "cli/keys_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sys/messages.h"
#include "sys/shown.h"

namespace kt {

namespace {

// Far more than any lesson needs; a stream without end (/dev/zero) is refused, not read.
constexpr std::size_t kMaxBytes = 64u << 20;

}  // namespace

bool readKeysFile(const std::string& path, std::string& script, std::string& error) {
  bool stdinput = path == "-";
  int fd = stdinput ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  auto fail = [&](const std::string& why) {
    error = "--keys-file: " + say(Msg::CannotRead, {shown(path), why});
    if (fd > 0) close(fd);
    return false;
  };
  if (fd < 0) return fail(reason(errno));
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(reason(errno));
    if (n == 0) break;
    if (script.size() + static_cast<std::size_t>(n) > kMaxBytes)
      return fail(say(Msg::KeysFileTooLong));
    script.append(buf, static_cast<std::size_t>(n));
  }
  if (fd > 0) close(fd);
  // A byte-order mark, as Windows Notepad begins a file, is no key.
  if (script.compare(0, 3, "\xEF\xBB\xBF") == 0) script.erase(0, 3);
  return true;
}

}  // namespace kt
