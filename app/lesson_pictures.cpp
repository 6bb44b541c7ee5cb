/*
 * Makes lesson pictures as the run goes: frames feed the GIF, and the latest one becomes a
 * numbered PNG when a wait for a key begins. StageFolder is used in order: check looks at the
 * folder without creating it, make creates it at the first stage, then tidy follows success or
 * undo follows failure. The first error is kept in error_, stops further stages and comes out of
 * finish.
 */
#include "app/lesson_pictures.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/png.h"
#include "sys/messages.h"
#include "sys/path_parts.h"
#include "sys/shown.h"

namespace kt {

namespace {

std::string resolvedPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

std::string stageName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%03d.png", StageFolder::kPrefix, n);
  return name;
}

// The number of a name this program gives its stage pictures, or 0.
int stageNumber(const std::string& name) {
  std::string prefix = StageFolder::kPrefix;
  // After the prefix come 3 to 6 digits and the four characters of .png, hence 7 to 10 more; the
  // cap also keeps atoi within int.
  if (name.size() < prefix.size() + 7 || name.size() > prefix.size() + 10 ||
      name.compare(0, prefix.size(), prefix) != 0)
    return 0;
  int n = std::atoi(name.c_str() + prefix.size());
  // Writing the number back must give the same name, which turns away other spellings: 0012.png
  // after the prefix reads as 12, which is written 012.png.
  return n > 0 && stageName(n) == name ? n : 0;
}

}  // namespace

bool writePicturePng(const Picture& p, const PictureLook& look, Output& out, std::string& error) {
  return writePng(enlarged(p, look.scale), look.palette, out, error);
}

std::unique_ptr<StageFolder> StageFolder::check(const std::string& dir, std::string& error) {
  if (dir.empty()) {
    error = say(Msg::NeedsFolderName, {"--stages"});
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
  // realpath needs the folder to exist, so the resolved parent and the last name stand for one
  // still to be made.
  f->resolved_ = resolvedPath(parent) + "/" + baseOf(dir);
  return f;
}

bool StageFolder::holds(const std::string& path) const {
  std::string folder = resolvedPath(folderOf(path));
  return !folder.empty() && folder == resolved_ && stageNumber(baseOf(path)) > 0;
}

bool StageFolder::make(std::string& error) {
  struct stat st;
  if (stat(dir_.c_str(), &st) == 0) return true;
  if (mkdir(dir_.c_str(), 0777) != 0) {
    error = "--stages: " + say(Msg::CannotMakeFolder, {shown(dir_), reason(errno)});
    return false;
  }
  made_ = true;
  return true;
}

std::string StageFolder::path(int n) const {
  return dir_ + "/" + stageName(n);
}

void StageFolder::tidy(int count) {
  DIR* d = opendir(dir_.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // With count 4, stage 5 goes and stage 4 stays. A name that is not a stage picture's gives 0,
    // which is not above count, so it stays too.
    if (stageNumber(name) <= count) continue;
    std::string p = dir_ + "/" + name;
    struct stat st;
    // lstat does not follow links, so a symbolic link or a folder under a stage name is left
    // alone.
    if (lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(p.c_str());
  }
  closedir(d);
}

void StageFolder::undo() {
  // rmdir fails on a folder with anything in it, so only an empty one that make created goes.
  if (made_) rmdir(dir_.c_str());
}

LessonPictures::LessonPictures(OutputSet& outs, const PictureLook& look, Output* gif,
                               StageFolder* stages, std::optional<double> holdMs)
    : outs_(outs), look_(look), gif_(gif), stageFolder_(stages), holdMs_(holdMs) {
  if (gif_)
    animation_ = std::make_unique<Animation>(
        look_.palette, look_.scale,
        [this](const void* d, std::size_t n) { return gif_->write(d, n); });
}

void LessonPictures::frame(const Machine& m, double atMs) {
  last_ = shownPicture(m);
  if (animation_) animation_->frame(last_, onFile(atMs));
}

void LessonPictures::waitBegins(double) {
  // Frames after this wait move later by the hold: with 2000 ms held, one at 500 ms goes in at
  // 2500.
  if (holdMs_) heldMs_ += *holdMs_;
  if (!stageFolder_ || !error_.empty() || last_.px.empty()) return;
  // A key that changed nothing (a beep) makes no second picture of the same screen.
  if (last_ == lastStage_) return;
  lastStage_ = last_;
  if (stages_ == 0 && !stageFolder_->make(error_)) return;
  Output* out = outs_.add("--stages", stageFolder_->path(stages_ + 1), error_);
  // Counted only once written, so the numbers have no gaps and tidy gets the highest one.
  if (out && writePicturePng(last_, look_, *out, error_)) ++stages_;
}

bool LessonPictures::finish(const Machine& m, double atMs, std::string& error) {
  if (animation_) {
    // The animation ends on the picture the run ended on, which --png writes too.
    animation_->frame(shownPicture(m), onFile(atMs));
    if (!animation_->finish(onFile(atMs)) && error_.empty())
      error_ = "--gif: " + animation_->error();
  }
  error = error_;
  return error_.empty();
}

}  // namespace kt
