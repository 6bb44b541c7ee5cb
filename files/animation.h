// Turns the frames a screen showed, each with the time it appeared, into an animated GIF that
// holds every picture as long as the screen held it. Only the rectangle that changed is
// stored per frame. GIF delays are whole hundredths of a second: each delay is rounded from
// the time since the first frame, so the error never adds up. Viewers show a frame under
// 20 ms for 100 ms, so a shorter frame gives way to the next one, as a slower display would.
//
// A frame costs what changed in it: only the rectangle the run-time reports as changed is
// composed and compared, into pictures kept for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "files/gif_writer.h"
#include "files/picture.h"
#include "runtime/machine.h"
#include "runtime/palette.h"

namespace kt {

class Animation {
 public:
  static constexpr int kShortestCs = 2;

  // `scale`: every pixel written as a scale x scale block.
  Animation(const Palette& palette, int scale, ByteSink sink);

  // The screen showed m's picture from `ms` on (times grow; the first frame is time zero);
  // outside `changed` it is the picture of the frame before.
  void frame(const Machine& m, Rect changed, double ms);
  // The same for a whole picture (all of one size), which differs from the one before only
  // inside `changed`.
  void frame(const Picture& shown, double ms) { frame(shown, {0, 0, shown.w, shown.h}, ms); }
  void frame(const Picture& shown, Rect changed, double ms);
  // The last picture stays until `ms`; the file is ended. False, with error(), on failure.
  bool finish(double ms);
  const std::string& error() const { return error_; }

  int framesWritten() const { return written_; }

 private:
  // The first frame: `shown_` holds it whole.
  void start(double ms);
  // `shown_` holds the new picture inside `changed`.
  void next(Rect changed, double ms);
  int centiseconds(double ms) const;
  void write(int delayCs);

  Palette palette_;
  int scale_;
  ByteSink sink_;
  std::unique_ptr<GifWriter> gif_;
  std::string error_;

  std::optional<double> startMs_;
  Picture shown_;    // the frame just shown, valid inside its changed rectangle
  Picture pending_;  // shown, not yet written: its delay is not known yet
  Picture onFile_;   // what the file shows so far
  Rect unwritten_;   // holds every pixel where pending_ may differ from onFile_
  long long writtenCs_ = 0;
  int written_ = 0;
};

}  // namespace kt
