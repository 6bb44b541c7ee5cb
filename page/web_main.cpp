// Entry point in the browser: runs the program on the page until it ends, then again each
// time the page is asked to start afresh.
#include <memory>

#include "lesson/simulation_recorder.h"
#include "page/boundary.h"
#include "page/web_cuts.h"
#include "page/web_lesson.h"
#include "page/web_look_back.h"
#include "page/web_projections.h"
#include "page/web_quiz.h"
#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/web/web_backend.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

int main() {
  for (;;) {
    auto backend = std::make_unique<kt::WebBackend>();
    auto rt = std::make_unique<kt::Runtime>(*backend);
    auto program = std::make_unique<kt::Program>(*rt);
    // The last simulation, kept for the page's アニメーションを保存.
    auto recorder = std::make_unique<kt::SimulationRecorder>();
    rt->setFrameSink(recorder.get());
    recorder->availabilityChanged = [](bool yes) { kt::page::animationAvailable(yes); };
    // The page's どの図形？ takes the program to a figure with its own keys: it needs to know
    // where the program stands.
    auto quiz = std::make_unique<kt::WebQuiz>(*program);
    // The page's 切り口: the cuts of the figure last simulated.
    auto cuts = std::make_unique<kt::WebCuts>(*program);
    // The page's 投影図: the views of the figure last simulated.
    auto projections = std::make_unique<kt::WebProjections>(*program);
    program->onContinue = [&](const kt::Program& p, kt::Routine r) {
      if (r == kt::SIMULATE) {
        recorder->simulationBegins();
        kt::lesson::simulationBegins(p.v);
      }
      if (r == kt::FIGSEL || r == kt::MAINFLOW) recorder->simulationEnds();
      quiz->continued(r);
      cuts->continued(r);
      projections->continued(r);
    };
    // The page's 振り返り: the positions of the last sweep, from the same frames.
    auto lookBack = std::make_unique<kt::WebLookBack>(*recorder);
    program->onDrawn = [&](const kt::Program&, kt::Drawn what) {
      if (what == kt::Drawn::SweepPosition) recorder->positionDrawn();
      if (what == kt::Drawn::Sweep) recorder->sweepEnded();
    };
    backend->onSaveAnimation = [&] {
      std::string gif = recorder->gif(rt->palette());
      if (!gif.empty())
        kt::page::animationMade(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
    };
    try {
      kt::runProgram(*program);
    } catch (const kt::RunStopped&) {
    }
    recorder->simulationEnds();
    kt::page::endedWaitForRestart();
  }
}
