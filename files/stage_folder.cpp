/*
 * Vets a folder of numbered pictures before a run, then creates it and clears it up afterwards. An
 * object comes from check(), which keeps the resolved folder that holds() compares against. make()
 * records in made_ whether the folder is new, tidy() drops the leftover record and removes surplus
 * pictures, and undo() acts on made_. stageNumber() settles for all of them which names count as
 * pictures.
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

#include "files/output_folder.h"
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
  // Three to six digits plus ".png" make 7 to 10 characters. Rebuilding the name then rejects
  // other spellings: "stage-0001.png" gives 1, but name(1) is "stage-001.png".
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
    // lstat, so that a link is judged as a link and not as the file it leads to.
    if (lstat(p.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode)) {
      error = "--stages: " + say(notAFile(st.st_mode), {shown(p)});
    } else if (const Output* o = outs.writing(st)) {
      error = "--stages: " + say(Msg::SameFile, {shown(p), o->option(), shown(o->path())});
    } else {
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
  FolderState state = checkFolder("--stages", dir, error, &f->resolved_);
  if (state == FolderState::Refused || (state == FolderState::There && !namesFit(dir, outs, error)))
    return nullptr;
  return f;
}

StageFolder::~StageFolder() {
  forget(leftover_);
}

bool StageFolder::holds(const std::string& path) const {
  // Both sides are resolved, so another spelling of the folder still matches. The empty test keeps
  // two unresolvable folders from comparing equal.
  std::string folder = resolvedPath(folderOf(path));
  return !folder.empty() && folder == resolved_ && stageNumber(baseOf(path)) > 0;
}

bool StageFolder::make(std::string& error) {
  if (!makeFolder("--stages", dir_, leftover_, error)) return false;
  // Kept apart from leftover_, which tidy() clears, so undo() still knows.
  made_ = leftover_ != nullptr;
  return true;
}

std::string StageFolder::path(int n) const {
  return dir_ + "/" + name(n);
}

void StageFolder::tidy(int count) {
  forget(leftover_);
  // Keeps the destructor from passing the same record to forget() again.
  leftover_ = nullptr;
  DIR* d = opendir(dir_.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // Other names give 0 and are skipped too. With count 12, stage-012.png stays and stage-013.png
    // goes.
    if (stageNumber(name) <= count) continue;
    std::string p = dir_ + "/" + name;
    struct stat st;
    if (lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(p.c_str());
  }
  closedir(d);
}

void StageFolder::undo() {
  // rmdir removes only an empty folder, so pictures must be gone first.
  if (made_) rmdir(dir_.c_str());
}

}  // namespace kt
