#include "app/web_lesson.h"

#include <emscripten.h>

#include <cmath>

#include "app/figure_run.h"
#include "files/paper.h"

// clang-format off
EM_JS(void, kt_lesson_figure_js, (int figure, int speed, int interval), {
  if (Module.lesson) Module.lesson.figure(figure, speed, interval);
});
EM_JS(void, kt_lesson_frame_js, (int x, int y, int w, int h, const std::uint8_t* px, double ms), {
  Module.lesson.frame({ x: x, y: y, w: w, h: h }, HEAPU8.slice(px, px + w * h), ms);
});
EM_JS(void, kt_lesson_stage_js, (const char* name, const std::uint8_t* px), {
  Module.lesson.stage(UTF8ToString(name), HEAPU8.slice(px, px + 640 * 400));
});
// clang-format on

namespace kt::lesson {

void simulationBegins(const State& v) {
  // The settings items back from what they set: TT = 20000 n + 100, PIS = PI / (10 n + 40).
  int speed = static_cast<int>(std::lround((v.TT - 100) / 20000.0));
  int interval = static_cast<int>(std::lround((v.PI / v.PIS - 40) / 10.0));
  kt_lesson_figure_js(static_cast<int>(std::lround(v.W)), speed, interval);
}

}  // namespace kt::lesson

// Runs figure n at the settings items given; the frames of its animation (each the rectangle
// that changed since the one before) and its stage pictures go to the page as they come.
// Returns the end of the animation's last frame in ms, or -1 for a figure or setting that
// is not there.
extern "C" EMSCRIPTEN_KEEPALIVE double kt_lesson_run(int figure, int speed, int interval,
                                                     int animation) {
  const kt::Figure* f = kt::figureNumbered(figure);
  if (!f || speed < 1 || speed > 3 || interval < 1 || interval > 3) return -1;
  kt::FigureRunOptions o;
  o.settings = {speed, interval};
  kt::Picture before;
  if (animation)
    o.frame = [&before](const kt::Picture& p, double ms) {
      kt::Rect r = before.px.empty() ? kt::Rect{0, 0, p.w, p.h} : kt::changedRect(before, p);
      if (r.empty()) return;
      kt::Picture part = kt::cropped(p, r);
      kt_lesson_frame_js(r.x, r.y, r.w, r.h, part.px.data(), ms);
      before = p;
    };
  kt::FigureRun run = kt::runFigure(*f, o);
  for (const kt::StagePicture& s : run.stages)
    kt_lesson_stage_js(s.name.c_str(), s.picture.px.data());
  return run.reachedMenu ? run.endMs : -1;
}

// Colour n of the screen's palette p (its number in the page's list) or of paper (p = -1).
extern "C" EMSCRIPTEN_KEEPALIVE int kt_lesson_colour(int p, int n) {
  bool screen = p >= 0 && p < static_cast<int>(kt::kPalettes.size());
  const kt::Palette& palette = screen ? *kt::kPalettes[p].colours : kt::kPaperPalette;
  return static_cast<int>(palette[n & 15]);
}
