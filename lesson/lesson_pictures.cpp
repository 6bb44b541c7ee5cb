/*
 * Turns the run's frames into files in two ways. The GIF side passes each frame on with its time
 * moved by the holds so far; the stages side keeps a running copy of the screen and writes it as a
 * numbered PNG when a wait begins. Frame and wait calls return nothing, so failures are reported
 * from finish.
 */
#include "lesson/lesson_pictures.h"

#include <cstring>

#include "files/png.h"
#include "sys/messages.h"
#include "sys/shown.h"

namespace kt {

bool writePicturePng(const Picture& p, const PictureLook& look, Output& out, std::string& error) {
  return writePng(enlarged(p, look.scale), look.palette, out, error);
}

bool GifOutput::open(RunSetup& setup, std::string& error) {
  if (!(out_ = setup.outputs.add("--gif", path_, error))) return false;
  holdMs_ = setup.holdMs;
  // The writer captures this object, which must therefore stay where it is while the animation
  // lives.
  animation_ = std::make_unique<Animation>(
      setup.look.palette, setup.look.scale,
      [this](const void* d, std::size_t n) { return out_->write(d, n); });
  return true;
}

void GifOutput::picture(const Picture& shown, Rect changed, double atMs) {
  animation_->frame(shown, changed, onFile(atMs));
}

void GifOutput::waitBegins(double) {
  // Moves only later frames: with a hold of 2000, a frame at 600 after one wait lands at 2600.
  if (holdMs_) heldMs_ += *holdMs_;
}

bool GifOutput::finish(const Machine& m, double atMs, std::string& error) {
  animation_->frame(m, m.changedSinceShown(), onFile(atMs));
  if (animation_->finish(onFile(atMs))) return true;
  error = "--gif: " + animation_->error();
  return false;
}

bool StagesOutput::open(RunSetup& setup, std::string& error) {
  outs_ = &setup.outputs;
  look_ = setup.look;
  if (!(folder_ = StageFolder::check(dir_, setup.outputs, error))) return false;
  // No other output may be a file that the stages folder claims as its own.
  for (const auto& [option, path] : setup.request.outputs)
    if (option != "--stages" && folder_->holds(path)) {
      error = say(Msg::OneOfTheStages, {shown(path), shown(dir_)});
      return false;
    }
  return true;
}

void StagesOutput::picture(const Picture& shown, Rect changed, double) {
  // The first frame is taken whole, whatever its changed area; later ones only patch their
  // rectangle, row by row.
  if (last_.px.empty()) {
    last_ = shown;
    return;
  }
  for (int y = changed.y; y < changed.y + changed.h; ++y)
    std::memcpy(&last_.px[pixelIndex(changed.x, y, last_.w)],
                &shown.px[pixelIndex(changed.x, y, shown.w)], static_cast<std::size_t>(changed.w));
}

void StagesOutput::waitBegins(double) {
  if (!error_.empty() || last_.px.empty()) return;
  // A key that changed nothing (a beep) makes no second picture of the same screen.
  if (last_ == lastStage_) return;
  lastStage_ = last_;
  // The folder is made only when the first picture is due.
  if (written_ == 0 && !folder_->make(error_)) return;
  Output* out = outs_->add("--stages", folder_->path(written_ + 1), error_);
  // Closed at once: a lesson may have more pictures than the program may hold files open.
  if (out && writePicturePng(last_, look_, *out, error_) && out->close()) ++written_;
  // An error already set by an earlier step is kept rather than replaced.
  if (out && !out->ok() && error_.empty())
    error_ = "--stages: " + say(Msg::CannotWrite, {shown(out->path()), reason(out->failure())});
}

bool StagesOutput::finish(const Machine&, double, std::string& error) {
  error = error_;
  return error_.empty();
}

void StagesOutput::settle(bool committed) {
  if (committed)
    folder_->tidy(written_);
  else
    folder_->undo();
}

}  // namespace kt
