// The pictures a teacher prepares a lesson from, taken from the frames the run shows: the
// whole run as an animated GIF (--gif) and a picture at every wait for a key (--stages), in
// the screen's colours or the paper's, enlarged for print.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "files/animation.h"
#include "files/output.h"
#include "files/picture.h"
#include "files/stage_folder.h"
#include "lesson/run_output.h"

namespace kt {

// A picture as a PNG in the given look.
bool writePicturePng(const Picture& p, const PictureLook& look, Output& out, std::string& error);

class GifOutput : public RunOutput, PictureSink {
 public:
  explicit GifOutput(std::string path) : path_(std::move(path)) {}
  bool open(RunSetup& setup, std::string& error) override;
  void attach(RunHooks& hooks) override { hooks.pictures.push_back(this); }
  // The animation ends on the picture the run ended on, which --png writes too.
  bool finish(const Machine& m, double atMs, std::string& error) override;

  void picture(const Picture& shown, Rect changed, double atMs) override;
  void waitBegins(double atMs) override;

 private:
  double onFile(double atMs) const { return atMs + heldMs_; }

  std::string path_;
  Output* out_ = nullptr;
  std::optional<double> holdMs_;
  std::unique_ptr<Animation> animation_;
  double heldMs_ = 0;
};

class StagesOutput : public RunOutput, PictureSink {
 public:
  explicit StagesOutput(std::string dir) : dir_(std::move(dir)) {}
  bool open(RunSetup& setup, std::string& error) override;
  void attach(RunHooks& hooks) override { hooks.pictures.push_back(this); }
  bool finish(const Machine& m, double atMs, std::string& error) override;
  void settle(bool committed) override;

  void picture(const Picture& shown, Rect changed, double atMs) override;
  void waitBegins(double atMs) override;

 private:
  std::string dir_;
  OutputSet* outs_ = nullptr;
  PictureLook look_;
  std::unique_ptr<StageFolder> folder_;
  Picture last_, lastStage_;
  int written_ = 0;
  std::string error_;
};

}  // namespace kt
