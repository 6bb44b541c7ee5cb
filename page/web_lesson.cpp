#include "page/web_lesson.h"

#include <string>

#include "files/animation.h"
#include "files/paper.h"
#include "lesson/figure_run.h"
#include "page/boundary.h"

namespace kt::lesson {

void simulationBegins(const State& v) {
  FigureRequest r = chosenSimulation(v);
  page::lessonFigure(r.figure, r.settings.speed, r.settings.interval);
}

}  // namespace kt::lesson

// Runs figure n at the settings items given; its animation (the GIF --figure writes, in the
// page's colours) or its stage pictures go to the page. False for a figure or setting that is
// not there, or a run that did not reach its menu.
int kt_lesson_run(int figure, int speed, int interval, int animation) {
  const kt::Figure* f = kt::figureNumbered(figure);
  if (!f || speed < 1 || speed > 3 || interval < 1 || interval > 3) return 0;
  kt::FigureRunOptions o;
  o.settings = {speed, interval};
  int chosen = kt::page::palette();
  bool known = chosen >= 0 && chosen < static_cast<int>(kt::kPalettes.size());
  o.palette = known ? kt::kPalettes[static_cast<std::size_t>(chosen)].colours : &kt::kPalette;
  std::string gif;
  kt::Animation gifOf(*o.palette, 1, [&gif](const void* d, std::size_t n) {
    gif.append(static_cast<const char*>(d), n);
    return true;
  });
  if (animation)
    o.frame = [&gifOf](const kt::Picture& p, kt::Rect r, double ms) { gifOf.frame(p, r, ms); };
  kt::FigureRun run = kt::runFigure(*f, o);
  if (!run.reachedMenu) return 0;
  if (animation) {
    if (!gifOf.finish(run.endMs)) return 0;
    kt::page::lessonGif(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
  } else {
    for (const kt::StagePicture& s : run.stages)
      kt::page::lessonStage(s.name.c_str(), s.picture.px.data(), s.picture.px.size());
  }
  return 1;
}

// Colour n of the screen's palette p (its number in the page's list) or of paper (p = -1).
int kt_lesson_colour(int p, int n) {
  bool screen = p >= 0 && p < static_cast<int>(kt::kPalettes.size());
  const kt::Palette& palette =
      screen ? *kt::kPalettes[static_cast<std::size_t>(p)].colours : kt::kPaperPalette;
  return static_cast<int>(palette[n & 15]);
}
