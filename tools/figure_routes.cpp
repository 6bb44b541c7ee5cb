// The figure records' routes for the tools that drive the program. With OUTPUT, writes the
// routes file: for each figure the Enters its stages wait for and its route's arrow keys from
// the grid's first cell to its own, as script keys (the browser tests and the benchmark's page
// runs read it). With --keys, prints the key script from the grid to one figure's
// after-simulation menu at the settings items given (the gallery, the icons, the GIF sizes);
// with --start-keys, to the start of its simulation (the benchmark's page runs).
// Usage: figure_routes OUTPUT | figure_routes --keys|--start-keys FIGURE [SPEED INTERVAL]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "lesson/figure_keys.h"
#include "program/figure_records.h"

namespace {

int usage() {
  std::cerr << "usage: figure_routes OUTPUT | figure_routes --keys|--start-keys FIGURE [SPEED "
               "INTERVAL]\n";
  return 2;
}

// A settings item or figure number as written, or 0.
int number(const std::string& s) {
  return s.size() <= 2 && s.find_first_not_of("0123456789") == std::string::npos && !s.empty()
             ? std::stoi(s)
             : 0;
}

int printKeys(int argc, char** argv, kt::RouteTo to) {
  if (argc != 3 && argc != 5) return usage();
  const kt::Figure* f = kt::figureNumbered(number(argv[2]));
  kt::FigureSettings s;
  if (argc == 5) s = {number(argv[3]), number(argv[4])};
  if (!f || s.speed < 1 || s.speed > 3 || s.interval < 1 || s.interval > 3) return usage();
  std::cout << kt::routeScript(kt::figureRoute(*f, s, to)) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc >= 2 ? argv[1] : "";
  if (first == "--keys") return printKeys(argc, argv, kt::RouteTo::Menu);
  if (first == "--start-keys") return printKeys(argc, argv, kt::RouteTo::Simulation);
  if (argc != 2) return usage();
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
