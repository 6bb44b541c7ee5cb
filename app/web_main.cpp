// Entry point in the browser: runs the program on the page until it ends, then again each
// time the page is asked to start afresh.
#include <memory>

#include "core/program.h"
#include "screen/backends/web/web_backend.h"
#include "screen/runtime.h"
#include "screen/stop.h"

int main() {
  for (;;) {
    auto backend = std::make_unique<kt::WebBackend>();
    auto rt = std::make_unique<kt::Runtime>(*backend);
    auto program = std::make_unique<kt::Program>(*rt);
    try {
      kt::runProgram(*program);
    } catch (const kt::RunStopped&) {
    }
    kt::page::endedWaitForRestart();
  }
}
