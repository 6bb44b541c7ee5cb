/*
 * Reads a whole file, or standard input, in blocks. The size limit is checked before each block is
 * appended, so a stream without end stops with an error while the text is still within the limit.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "sys/shown.h"

namespace kt {

bool readInputFile(const char* option, const std::string& path, std::size_t maxBytes, Msg tooLong,
                   std::string& text, std::string& error) {
  bool stdinput = path == "-";
  int fd = stdinput ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  auto fail = [&](const std::string& why) {
    error = std::string(option) + ": " + say(Msg::CannotRead, {shown(path), why});
    // Descriptor 0 is standard input and stays open; a failed open left -1, with nothing to close.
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
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) return fail(say(tooLong));
    text.append(buf, static_cast<std::size_t>(n));
  }
  if (fd > 0) close(fd);
  // A byte-order mark, as Windows Notepad begins a file, is no text.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return true;
}

}  // namespace kt
