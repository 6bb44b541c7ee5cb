// Entry point in the browser: runs the program on the page until it ends, then again each
// time the page is asked to start afresh.
#include <memory>

#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/web/page.h"
#include "runtime/backends/web/web_backend.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

int main() {
  for (;;) {
    auto backend = std::make_unique<kt::WebBackend>();
    auto rt = std::make_unique<kt::Runtime>(*backend);
    auto program = std::make_unique<kt::Program>(*rt);
    // The page keeps the last simulation for saving as an animation.
    program->onContinue = [](const kt::Program&, kt::Routine r) {
      if (r == kt::SIMULATE) kt::page::simulation(true);
      if (r == kt::FIGSEL || r == kt::MAINFLOW) kt::page::simulation(false);
    };
    try {
      kt::runProgram(*program);
    } catch (const kt::RunStopped&) {
    }
    kt::page::endedWaitForRestart();
  }
}
