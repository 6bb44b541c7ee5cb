#include "lesson/figure_run.h"

#include "lesson/drawing_picture.h"
#include "lesson/figure_keys.h"
#include "program/routines.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt {

namespace {

// The simulation's frames, from its first (the generating figure) to the finished figure held
// through the first wait after it; the grid, the settings and the menu after it are left out.
class SimulationFrames : public FrameSink {
 public:
  SimulationFrames(const FigureRunOptions& o) : o_(o), running_(o.text) {}

  void frame(const Machine& m, double atMs) override {
    if (!recording()) return;
    // The first frame recorded is composed whole; every frame after it was shown, so what
    // changed since the one before is what the run-time counts.
    Rect changed = framed_ ? m.changedSinceShown() : kWholeScreen;
    framed_ = true;
    o_.frame(running_.update(m, changed), changed, atMs + heldMs_);
  }
  void waitBegins(double atMs) override {
    if (onWait) onWait();
    if (!recording()) return;
    heldMs_ += o_.holdMs;
    if (finished_) {
      done_ = true;
      endMs_ = atMs + heldMs_;
    }
  }

  Picture look(const Machine& m) const { return o_.text ? shownPicture(m) : drawingPicture(m); }
  bool recording() const { return o_.frame && started_ && !done_; }

  bool started_ = false, finished_ = false, done_ = false;
  double heldMs_ = 0, endMs_ = 0;
  std::function<void()> onWait;  // as each wait for a key begins

 private:
  const FigureRunOptions& o_;
  RunningLook running_;
  bool framed_ = false;
};

}  // namespace

std::string stageName(Drawn what) {
  switch (what) {
    case Drawn::Figure:
      return "1-figure";
    case Drawn::Sweep:
      return "2-sweep";
    case Drawn::Outline:
      return "3-outline";
    case Drawn::Thick:
      return "4-thick";
    case Drawn::SweepPosition:
      break;
  }
  return "";
}

FigureRun runFigure(const Figure& f, const FigureRunOptions& o) {
  FigureRun out;
  HeadlessBackend backend(routeTokens(figureRoute(f, o.settings)));
  Runtime rt(backend, o.trace);
  rt.setPalette(*o.palette);
  SimulationFrames frames(o);
  // The screen as it is (--text) is the screen the pupil looks at: a stage's picture is taken
  // at the wait that follows it, with the wait mark, or the menu that takes the F6 hint away.
  std::string unshownStage;
  frames.onWait = [&] {
    if (unshownStage.empty()) return;
    out.stages.push_back({unshownStage, shownPicture(rt.machine())});
    unshownStage.clear();
  };
  if (o.frame || o.text) rt.setFrameSink(&frames);

  Program p(rt);
  p.own = o.own;
  p.onContinue = [&](const Program&, Routine r) {
    if (r == SIMULATE) frames.started_ = true;
    if (r == AFTERSIM) out.reachedMenu = true;
  };
  p.onDrawn = [&](const Program&, Drawn what) {
    if (what == Drawn::SweepPosition) {
      if (++out.positions == o.at) out.picture = frames.look(rt.machine());
      return;
    }
    if (o.text)
      unshownStage = stageName(what);
    else
      out.stages.push_back({stageName(what), drawingPicture(rt.machine())});
    if (what == Drawn::Figure) out.figureDrawing = drawingPicture(rt.machine());
    if (what == Drawn::Thick) {
      out.solidDrawing = drawingPicture(rt.machine());
      frames.finished_ = true;
    }
  };
  RunStopped::Reason why = RunStopped::Reason::ScriptDone;
  try {
    runProgram(p);
  } catch (const RunStopped& s) {
    why = s.reason;
  }
  rt.flushTicks();
  if (!unshownStage.empty()) out.stages.push_back({unshownStage, shownPicture(rt.machine())});
  out.reachedMenu =
      out.reachedMenu && why == RunStopped::Reason::ScriptDone && backend.scriptUsedUp();
  if (!o.at) out.picture = frames.look(rt.machine());
  if (o.frame) {
    double now = static_cast<double>(backend.nowNs()) / 1e6;
    // The finished figure is the last frame, whatever came after it.
    if (!frames.done_) frames.endMs_ = now + frames.heldMs_;
    if (!frames.started_) o.frame(out.picture, kWholeScreen, now);
    out.endMs = frames.endMs_;
  }
  return out;
}

}  // namespace kt
