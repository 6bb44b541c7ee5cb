// The page's "アニメーションを保存": the frames of the last simulation, from its generating
// figure to the moment it went back to the grid or the program ended, kept as each frame's
// changed rectangle and time, and made into a GIF by the --gif option's own recorder only
// when asked for. While a sweep runs a frame costs a copy of what changed. The same frames
// give the page's 振り返り any position of the last sweep again, as it was shown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/picture.h"
#include "runtime/frame_policy.h"
#include "runtime/palette.h"

namespace kt {

class SimulationRecorder : public FrameSink {
 public:
  // An animation ends on a pause of this length, however long or briefly the screen then stayed.
  static constexpr double kLastHoldMs = 2000;
  // What the frames may take: more than the largest simulation needs, within the page's memory.
  static constexpr std::size_t kMostBytes = 4u << 20;

  void frame(const Machine& m, double atMs) override;
  void waitBegins(double atMs) override;

  // A sweep position has been drawn (the frames that show it come after), and the sweep has
  // ended.
  void positionDrawn();
  void sweepEnded();
  // How many positions of the last sweep can be shown again: all drawn so far, but for those
  // whose frames no longer fitted.
  int positions() const;
  // The screen as it showed position k (1 to positions()): the last frame before the next
  // position was drawn, so marks of a pause in between are gone again. While the sweep is
  // paused, its latest position is the screen as it is now.
  Picture positionPicture(int k) const;

  // A simulation starts: the one before is forgotten.
  void simulationBegins();
  // It has handed over to the grid, or the program has ended: nothing after belongs to it.
  void simulationEnds();

  // Whether there is an animation to save: the simulation has shown its generating figure.
  bool available() const { return started_; }
  // Told whenever available() changes.
  std::function<void(bool)> availabilityChanged;
  // Between a simulation's start and its hand-over to the grid.
  bool recording() const { return recording_; }
  // What the frames take now.
  std::size_t bytesKept() const { return pixels_.size(); }
  // The animation as a GIF in `palette`; empty when there is none.
  std::string gif(const Palette& palette) const;

 private:
  struct Frame {
    Rect r;
    double ms;
    std::size_t at;  // where its runs start in pixels_
  };
  void keep(Rect r, double ms);
  // Puts a kept frame's pixels into `shown`.
  void apply(const Frame& f, Picture& shown) const;

  Picture screen_;  // the last frame shown, whole
  bool recording_ = false, started_ = false;
  std::vector<Frame> frames_;
  std::vector<ColorIndex> pixels_;  // every frame's rectangle as runs, one after another
  // For each sweep position, how many frames had been kept when it was drawn; and how many
  // when the sweep ended. A frame left out for memory ends what can be shown again.
  std::vector<std::size_t> marks_;
  std::size_t sweepEnd_ = 0;
  bool swept_ = false, full_ = false;
};

}  // namespace kt
