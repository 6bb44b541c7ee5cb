// The pictures a teacher prepares a lesson from, taken from the frames the run shows: the
// whole run as an animated GIF (--gif) and a picture at every wait for a key (--stages), in
// the screen's colours or the paper's, enlarged for print.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "files/animation.h"
#include "files/output.h"
#include "files/picture.h"
#include "files/stage_folder.h"
#include "runtime/frame_policy.h"
#include "runtime/palette.h"

namespace kt {

struct PictureLook {
  Palette palette{};
  int scale = 1;
};

// A picture as a PNG in the given look.
bool writePicturePng(const Picture& p, const PictureLook& look, Output& out, std::string& error);

class LessonPictures : public FrameSink {
 public:
  // holdMs: how long each wait for a key is held in the animation where no real time passes
  // (headless); none in the window.
  LessonPictures(OutputSet& outs, const PictureLook& look, Output* gif, StageFolder* stages,
                 std::optional<double> holdMs);

  void frame(const Machine& m, double atMs) override;
  void waitBegins(double atMs) override;

  // After the run, with the picture it ended on and when: the animation ends on it.
  bool finish(const Machine& m, double atMs, std::string& error);
  int stagesWritten() const { return stages_; }

 private:
  double onFile(double atMs) const { return atMs + heldMs_; }

  OutputSet& outs_;
  PictureLook look_;
  Output* gif_;
  StageFolder* stageFolder_;
  std::optional<double> holdMs_;
  std::unique_ptr<Animation> animation_;
  double heldMs_ = 0;
  Picture last_, lastStage_;
  int stages_ = 0;
  std::string error_;
};

}  // namespace kt
