// Writes the README's screenshots of the title, the grid and the settings screen. The title
// shows only while it is drawn, so it is taken at the hand-over to the grid.
//
//   screenshots OUTDIR
#include <cstdio>
#include <string>

#include "files/png.h"
#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/palette.h"
#include "runtime/stop.h"

namespace {

bool shoot(const std::string& keys, const std::string& path, bool atFirstGrid) {
  kt::HeadlessBackend backend(kt::parseScript(keys).tokens);
  kt::Runtime rt(backend);
  kt::Program p(rt);
  std::string error;
  bool ok = true;
  if (atFirstGrid) {
    p.onContinue = [&](const kt::Program&, kt::Routine r) {
      if (r != kt::FIGSEL) return;
      ok = kt::writePngFile(rt.machine(), rt.palette(), path, error);
      throw kt::RunStopped{kt::RunStopped::Reason::ScriptDone};
    };
  }
  try {
    kt::runProgram(p);
  } catch (const kt::RunStopped&) {
  }
  if (!atFirstGrid) ok = kt::writePngFile(rt.machine(), rt.palette(), path, error);
  if (!ok) std::fprintf(stderr, "screenshots: %s\n", error.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshots OUTDIR\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = shoot("", dir + "/title.png", true);
  ok = shoot("DOWN RIGHT", dir + "/grid.png", false) && ok;
  ok = shoot("ENTER DOWN 2 DOWN", dir + "/settings.png", false) && ok;
  return ok ? 0 : 1;
}
