#include "app/lesson_pictures.h"

#include <cstring>

#include "files/png.h"
#include "sys/shown.h"

namespace kt {

bool writePicturePng(const Picture& p, const PictureLook& look, Output& out, std::string& error) {
  return writePng(enlarged(p, look.scale), look.palette, out, error);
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
  if (holdMs_) heldMs_ += *holdMs_;
  if (!stageFolder_ || !error_.empty() || last_.px.empty()) return;
  // A key that changed nothing (a beep) makes no second picture of the same screen.
  if (last_ == lastStage_) return;
  lastStage_ = last_;
  if (stages_ == 0 && !stageFolder_->make(error_)) return;
  Output* out = outs_.add("--stages", stageFolder_->path(stages_ + 1), error_);
  // Closed at once: a lesson may have more pictures than the program may hold files open.
  if (out && writePicturePng(last_, look_, *out, error_) && out->close()) ++stages_;
  if (out && !out->ok() && error_.empty())
    error_ = "--stages: cannot write " + shown(out->path()) + ": " + std::strerror(out->failure());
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
