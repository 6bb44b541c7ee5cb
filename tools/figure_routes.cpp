// Writes the routes file from the figure records: for each figure the Enters its stages wait
// for and its route's arrow keys from the grid's first cell to its own, as script keys. The tools
// that drive the program (the gallery, the benchmark, the browser test) read it. Usage:
// figure_routes OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "lesson/figure_keys.h"
#include "program/figure_records.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: figure_routes OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "# Made by tools/figure_routes.cpp from program/figure_records.cpp: the way to each\n"
         "# figure from the first cell of the figure grid, and the Enters its simulation waits\n"
         "# for, one per stage, before the after-simulation menu takes keys.\n"
         "# figure  prompts  arrow keys\n";
  // In the order of the numbers, whatever the order of the records.
  for (int n = 1; n <= static_cast<int>(kt::figureRecords().size()); ++n) {
    const kt::Figure* f = kt::figureNumbered(n);
    if (!f) continue;
    std::string arrows = kt::routeScript(kt::figureRoute(*f, {}, kt::RouteTo::Cell));
    out << n << ' ' << f->prompts << (arrows.empty() ? "" : " ") << arrows << '\n';
  }
  out.close();
  if (!out) {
    std::cerr << "figure_routes: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
