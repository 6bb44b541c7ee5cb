/*
 * Checks, makes, names and clears the folder of numbered pictures. check() looks at the folder
 * before the run and changes nothing on disk; make() then creates it if it is missing, and path()
 * gives each picture its place. The end is tidy() after a good run or undo() after a failed one.
 * stageNumber() alone decides which names belong to the folder, so other names are passed over.
 */
#include "files/stage_folder.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sys/messages.h"
#include "sys/path_parts.h"
#include "sys/shown.h"
#include "sys/signals.h"

namespace kt {

namespace {

constexpr const char kPrefix[] = "stage-";

std::string resolvedPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// The number of a name this program gives its pictures, or 0.
int stageNumber(const std::string& name) {
  // Three to six digits fit before ".png". Formatting the number again rejects other spellings:
  // stage-0001.png reads as 1, whose name is stage-001.png, so it counts as foreign.
  std::size_t prefix = sizeof kPrefix - 1;
  if (name.size() < prefix + 7 || name.size() > prefix + 10 || name.compare(0, prefix, kPrefix))
    return 0;
  int n = std::atoi(name.c_str() + prefix);
  return n > 0 && StageFolder::name(n) == name ? n : 0;
}

Msg notAFile(mode_t mode) {
  return S_ISLNK(mode) ? Msg::StageIsLink : S_ISDIR(mode) ? Msg::StageIsFolder : Msg::StageIsNode;
}

// Every picture name already in DIR must be a file this folder may replace.
bool namesFit(const std::string& dir, const OutputSet& outs, std::string& error) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    error = "--stages: " + say(Msg::CannotRead, {shown(dir), reason(errno)});
    return false;
  }
  bool fit = true;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (stageNumber(name) == 0) continue;
    std::string p = dir + "/" + name;
    struct stat st;
    // lstat(), so that a link is judged as a link and not by what it leads to.
    if (lstat(p.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode)) {
      error = "--stages: " + say(notAFile(st.st_mode), {shown(p)});
    } else if (const Output* o = outs.writing(st)) {
      error = "--stages: " + say(Msg::SameFile, {shown(p), o->option(), shown(o->path())});
    } else {
      // Only a regular file that no output writes goes on; the other cases have set the error and
      // end the search.
      continue;
    }
    fit = false;
    break;
  }
  closedir(d);
  return fit;
}

}  // namespace

std::string StageFolder::name(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%03d.png", kPrefix, n);
  return name;
}

std::unique_ptr<StageFolder> StageFolder::check(const std::string& dir, const OutputSet& outs,
                                                std::string& error) {
  if (dir.empty()) {
    error = say(Msg::NeedsFolderName, {"--stages"});
    return nullptr;
  }
  if (dir == "-") {
    error = "--stages: " + say(Msg::StagesNeedAFolder);
    return nullptr;
  }
  auto f = std::unique_ptr<StageFolder>(new StageFolder());
  f->dir_ = dir;
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      error = "--stages: " + say(Msg::NotAFolder, {shown(dir)});
      return nullptr;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
      error = "--stages: " + say(Msg::CannotWriteIn, {shown(dir), reason(errno)});
      return nullptr;
    }
    if (!namesFit(dir, outs, error)) return nullptr;
    f->resolved_ = resolvedPath(dir);
    return f;
  }
  // A new folder is made in one that is there.
  std::string parent = folderOf(dir);
  if (errno != ENOENT || stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      access(parent.c_str(), W_OK | X_OK) != 0) {
    error = "--stages: " + say(Msg::CannotMakeFolder, {shown(dir), reason(errno)});
    return nullptr;
  }
  // realpath() needs the folder to exist, so the parent is resolved and the new name added.
  f->resolved_ = resolvedPath(parent) + "/" + baseOf(dir);
  return f;
}

StageFolder::~StageFolder() {
  forget(leftover_);
}

// Folders are compared resolved, so another spelling or a link to the folder is recognised too.
bool StageFolder::holds(const std::string& path) const {
  std::string folder = resolvedPath(folderOf(path));
  return !folder.empty() && folder == resolved_ && stageNumber(baseOf(path)) > 0;
}

bool StageFolder::make(std::string& error) {
  struct stat st;
  if (stat(dir_.c_str(), &st) == 0) return true;
  // Held across mkdir() and rememberFolder(), so that no signal finds the folder made but not yet
  // recorded.
  SignalsHeld held;
  if (mkdir(dir_.c_str(), 0777) != 0) {
    error = "--stages: " + say(Msg::CannotMakeFolder, {shown(dir_), reason(errno)});
    return false;
  }
  made_ = true;
  leftover_ = rememberFolder(dir_);
  return true;
}

std::string StageFolder::path(int n) const {
  return dir_ + "/" + name(n);
}

void StageFolder::tidy(int count) {
  forget(leftover_);
  // Cleared because the destructor hands leftover_ to forget() as well.
  leftover_ = nullptr;
  DIR* d = opendir(dir_.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // Foreign names count as 0 and stay. With count 12, stage-012.png stays and stage-013.png
    // goes.
    if (stageNumber(name) <= count) continue;
    std::string p = dir_ + "/" + name;
    struct stat st;
    if (lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(p.c_str());
  }
  closedir(d);
}

// rmdir() takes only an empty folder, so the pictures must be gone first. A folder that make() did
// not create is left alone.
void StageFolder::undo() {
  if (made_) rmdir(dir_.c_str());
}

}  // namespace kt
