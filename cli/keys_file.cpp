#include "cli/keys_file.h"

#include "cli/input_file.h"

namespace kt {

namespace {

// Far more than any lesson needs; a stream without end (/dev/zero) is refused, not read.
constexpr std::size_t kMaxBytes = 64u << 20;

}  // namespace

bool readKeysFile(const std::string& path, std::string& script, std::string& error) {
  return readInputFile("--keys-file", path, kMaxBytes, Msg::KeysFileTooLong, script, error);
}

}  // namespace kt
