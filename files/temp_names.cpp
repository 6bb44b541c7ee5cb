/*
 * Makes names for temporary files and clears away those whose process is gone. tempName() writes
 * the process number into each name and leftoverOwner() reads it back by the same pattern, so the
 * two must change together.
 */
#include "files/temp_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace kt {

namespace {

constexpr const char kStem[] = ".kaitentai.";
constexpr int kRandomChars = 8;

const char* suffix(TempKind kind) {
  return kind == TempKind::New ? ".tmp" : kind == TempKind::Second ? ".old" : ".moved";
}

bool alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The process that made NAME, when NAME is one of ours that may be removed; else 0.
long leftoverOwner(const std::string& name) {
  std::size_t stem = sizeof kStem - 1;
  if (name.compare(0, stem, kStem) != 0) return 0;
  std::size_t dot = name.find('.', stem);
  if (dot == std::string::npos || dot == stem || dot - stem > 9) return 0;
  for (std::size_t i = stem; i < dot; ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  // For process 1234 the stem takes 11 characters, the dot is at 15, the random part at 16 to 23,
  // and the suffix starts at 24.
  std::size_t end = dot + 1 + kRandomChars;
  if (name.size() < end) return 0;
  for (std::size_t i = dot + 1; i < end; ++i)
    if (!alnum(name[i])) return 0;
  std::string rest = name.substr(end);
  // A .moved name gives 0 here and so is never removed.
  if (rest != suffix(TempKind::New) && rest != suffix(TempKind::Second)) return 0;
  return std::atol(name.c_str() + stem);
}

}  // namespace

std::string tempName(TempKind kind) {
  static std::minstd_rand gen(std::random_device{}());
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s = kStem + std::to_string(getpid()) + ".";
  for (int i = 0; i < kRandomChars; ++i) s.push_back(kChars[gen() % (sizeof kChars - 1)]);
  return s + suffix(kind);
}

// A file goes only when kill() finds no process of its number. If the number has since passed to
// another process, the leftover stays.
void removeLeftovers(const std::string& folder) {
  int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  DIR* d = fdopendir(dfd);
  if (!d) {
    // Once fdopendir() succeeds, closedir() closes dfd too, so it is closed by hand only here.
    close(dfd);
    return;
  }
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    long pid = leftoverOwner(name);
    if (pid <= 0 || pid == getpid()) continue;
    // A process that is there, or that is not ours to ask about, may still be writing.
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    // Links are not followed, so a link with a matching name stays.
    if (fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid())
      continue;
    unlinkat(dfd, name.c_str(), 0);
  }
  closedir(d);
}

}  // namespace kt
