#include "page/web_lesson.h"

#include <emscripten.h>

#include <string>

#include "files/animation.h"
#include "files/paper.h"
#include "lesson/figure_run.h"
#include "runtime/backends/web/page.h"

// clang-format off
EM_JS(void, kt_lesson_figure_js, (int figure, int speed, int interval), {
  if (Module.lesson) Module.lesson.figure(figure, speed, interval);
});
EM_JS(void, kt_lesson_gif_js, (const std::uint8_t* gif, std::size_t n), {
  Module.lesson.gif(HEAPU8.slice(gif, gif + n));
});
EM_JS(void, kt_lesson_stage_js, (const char* name, const std::uint8_t* px), {
  Module.lesson.stage(UTF8ToString(name), HEAPU8.slice(px, px + 640 * 400));
});
// clang-format on

namespace kt::lesson {

void simulationBegins(const State& v) {
  FigureRequest r = chosenSimulation(v);
  kt_lesson_figure_js(r.figure, r.settings.speed, r.settings.interval);
}

}  // namespace kt::lesson

// Runs figure n at the settings items given; its animation (the GIF --figure writes, in the
// page's colours) or its stage pictures go to the page. False for a figure or setting that is
// not there, or a run that did not reach its menu.
extern "C" EMSCRIPTEN_KEEPALIVE int kt_lesson_run(int figure, int speed, int interval,
                                                  int animation) {
  const kt::Figure* f = kt::figureNumbered(figure);
  if (!f || speed < 1 || speed > 3 || interval < 1 || interval > 3) return 0;
  kt::FigureRunOptions o;
  o.settings = {speed, interval};
  int chosen = kt::page::palette();
  bool known = chosen >= 0 && chosen < static_cast<int>(kt::kPalettes.size());
  o.palette = known ? kt::kPalettes[chosen].colours : &kt::kPalette;
  std::string gif;
  kt::Animation gifOf(*o.palette, 1, [&gif](const void* d, std::size_t n) {
    gif.append(static_cast<const char*>(d), n);
    return true;
  });
  if (animation) o.frame = [&gifOf](const kt::Picture& p, double ms) { gifOf.frame(p, ms); };
  kt::FigureRun run = kt::runFigure(*f, o);
  if (!run.reachedMenu) return 0;
  if (animation) {
    if (!gifOf.finish(run.endMs)) return 0;
    kt_lesson_gif_js(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
  } else {
    for (const kt::StagePicture& s : run.stages)
      kt_lesson_stage_js(s.name.c_str(), s.picture.px.data());
  }
  return 1;
}

// Colour n of the screen's palette p (its number in the page's list) or of paper (p = -1).
extern "C" EMSCRIPTEN_KEEPALIVE int kt_lesson_colour(int p, int n) {
  bool screen = p >= 0 && p < static_cast<int>(kt::kPalettes.size());
  const kt::Palette& palette = screen ? *kt::kPalettes[p].colours : kt::kPaperPalette;
  return static_cast<int>(palette[n & 15]);
}
