// One output of a run (a PNG, the trace, the GIF, the stage pictures, ...): opened before the
// run, so that whatever can be wrong with it is found then; attached to the run-time; finished
// when the run has ended; told whether the outputs were put in place. Each kind is one class
// and one row of the table in output_kinds.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/output.h"
#include "files/picture.h"
#include "lesson/lesson_request.h"
#include "runtime/frame_policy.h"
#include "runtime/machine.h"
#include "runtime/palette.h"
#include "runtime/trace.h"

namespace kt {

// The colours and size every picture of the run is written in.
struct PictureLook {
  Palette palette{};
  int scale = 1;
};

// What an output is opened with.
struct RunSetup {
  OutputSet& outputs;
  const LessonRequest& request;
  PictureLook look;
  // How long each wait for a key is held in an animation where no real time passes
  // (headless); none in the window.
  std::optional<double> holdMs;
};

// The pictures the screen shows, as they come: `shown` differs from the one before only inside
// `changed`, and stays the same object for the whole run.
struct PictureSink {
  virtual ~PictureSink() = default;
  virtual void picture(const Picture& shown, Rect changed, double atMs) = 0;
  virtual void waitBegins(double atMs) { (void)atMs; }
};

// What the outputs take from the run-time: at most one trace, any number of picture sinks.
struct RunHooks {
  Trace* trace = nullptr;
  std::vector<PictureSink*> pictures;
};

class RunOutput {
 public:
  virtual ~RunOutput() = default;
  // Before the run: false with the reason (a usage error).
  virtual bool open(RunSetup& setup, std::string& error) = 0;
  virtual void attach(RunHooks& hooks) { (void)hooks; }
  // The run has ended on M's picture at AT_MS: false with the reason.
  virtual bool finish(const Machine& m, double atMs, std::string& error) {
    (void)m, (void)atMs, (void)error;
    return true;
  }
  // The outputs were put in place (or, on false, none of them).
  virtual void settle(bool committed) { (void)committed; }
};

// Hands every frame the run shows to each picture sink, composed once and only where it
// changed, into one picture kept for the run.
class ShownPictures : public FrameSink {
 public:
  explicit ShownPictures(std::vector<PictureSink*> sinks) : sinks_(std::move(sinks)) {}
  void frame(const Machine& m, double atMs) override {
    Rect changed = m.changedSinceShown();
    if (shown_.px.empty()) {
      shown_ = shownPicture(m);
      changed = kWholeScreen;
    } else {
      m.composeIndexed(shown_.px.data(), changed);
    }
    for (PictureSink* s : sinks_) s->picture(shown_, changed, atMs);
  }
  void waitBegins(double atMs) override {
    for (PictureSink* s : sinks_) s->waitBegins(atMs);
  }

 private:
  std::vector<PictureSink*> sinks_;
  Picture shown_;
};

}  // namespace kt
