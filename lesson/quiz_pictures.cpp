#include "lesson/quiz_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lesson/drawing_picture.h"
#include "lesson/figure_keys.h"
#include "program/program.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt {

namespace {

void noDelay(Program&, float) {}

// Figure f's simulation at the first speed and interval on a screen of its own, without its
// delays; `bare` clears the generating figure before the sweep.
struct OwnRun {
  Picture beforeThick, finished;
};
OwnRun runAlone(const Figure& f, bool bare) {
  HeadlessBackend backend(routeTokens(figureRoute(f)));
  Runtime rt(backend);
  Program p(rt);
  p.delayLoop = noDelay;
  OwnRun out;
  Picture axis;
  p.onDrawn = [&](const Program&, Drawn what) {
    if (what == Drawn::Figure && bare) {
      // The axis stays; the figure goes before the sweep draws over it.
      axis = drawingPicture(rt.machine());
      rt.cls();
    }
    if (what == Drawn::Sweep || what == Drawn::Outline)
      out.beforeThick = drawingPicture(rt.machine());
    if (what == Drawn::Thick) {
      out.finished = drawingPicture(rt.machine());
      throw RunStopped{RunStopped::Reason::ScriptDone};
    }
  };
  try {
    runProgram(p);
  } catch (const RunStopped&) {
  }
  // The axis mark is text, over whatever the graphics hold.
  constexpr ColorIndex kAxisColour = 2;
  for (std::size_t i = 0; i < out.beforeThick.px.size() && i < axis.px.size(); ++i)
    if (axis.px[i] == kAxisColour) out.beforeThick.px[i] = kAxisColour;
  return out;
}

}  // namespace

Picture quizSolid(const Figure& f) {
  return runAlone(f, true).beforeThick;
}

Picture finishedSolid(const Figure& f) {
  return runAlone(f, false).finished;
}

Picture gridPicture() {
  HeadlessBackend backend({});
  Runtime rt(backend);
  Program p(rt);
  try {
    runProgram(p);
  } catch (const RunStopped&) {
  }
  return shownPicture(rt.machine());
}

Rect miniatureRect(const Figure& f) {
  // The strokes lie within 64 pixels of the cell's axis and from 16 to 96 below its top.
  const Point o = cellCorner(cellOf(f.number));
  return {static_cast<int>(o.x), static_cast<int>(o.y) + 8, 72, 96};
}

namespace {

// The leftmost x a stroke reaches within its cell.
double leftmost(const Stroke& s) {
  switch (s.kind) {
    case Stroke::Box:
    case Stroke::Line:
      return std::min(s.a.x, s.b.x);
    case Stroke::To:
      return s.b.x;
    case Stroke::Arc:
      break;
  }
  // Counter-clockwise from start to end (turns); a whole circle when both are 0.
  double from = s.start, to = s.end < s.start || s.start == s.end ? s.end + 1 : s.end;
  if ((from <= 0.5 && 0.5 <= to) || (from <= 1.5 && 1.5 <= to)) return s.a.x - s.r;
  constexpr double kTurn = 2 * 3.14159265358979;
  return s.a.x + s.r * std::min(std::cos(from * kTurn), std::cos(to * kTurn));
}

}  // namespace

// The cell's axis is its line at x 0; a figure drawn from x 1 stands on it.
bool touchesAxis(const Figure& f) {
  for (const Stroke& s : f.miniature)
    if (leftmost(s) <= 1) return true;
  return false;
}

bool hasRoundEdge(const Figure& f) {
  for (const Stroke& s : f.miniature)
    if (s.kind == Stroke::Arc) return true;
  return false;
}

}  // namespace kt
