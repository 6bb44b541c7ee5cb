// Key sequences that drive the program to a figure's simulation.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/backends/headless/script.h"
#include "runtime/types.h"
#include "tests/simulation_routes.h"

namespace kt::bench {

struct BenchKey {
  Key key;
  char ch = 0;
};

// Figure w's line of the routes file written from the figure records.
inline test::FigureRoute figureRoute(int figure) {
  for (const test::FigureRoute& r : test::readFigureRoutes(KAITENTAI_ROUTES))
    if (r.figure == figure) return r;
  std::fprintf(stderr, "kt_bench: %s has no line for figure %d\n", KAITENTAI_ROUTES, figure);
  std::exit(1);
}

// From the figure grid: move the frame to figure `figure` (1 to 10), take it, pick the speed
// (1 fastest to 3) and the widest interval.
inline std::vector<BenchKey> keysToFigure(int figure, int speed = 1) {
  std::string script = figureRoute(figure).arrows + " ENTER";
  for (int i = 1; i < speed; ++i) script += " DOWN";
  script += " ENTER ENTER";
  std::vector<BenchKey> k;
  for (const ScriptToken& t : parseScript(script).tokens) k.push_back({t.key, t.ch});
  return k;
}

}  // namespace kt::bench
