// The figure routes file (simulation_routes.txt beside the program, written from the figure
// records by tools/figure_routes.cpp): the arrow keys from the grid's first cell to each figure
// and the Enter prompts of its simulation.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kt::test {

struct FigureRoute {
  int figure = 0;
  int prompts = 0;
  std::string arrows;  // script key names, space-separated; empty for the first cell
};

// Lines in the file's order; empty if it cannot be read. Lines starting with # are notes.
inline std::vector<FigureRoute> readFigureRoutes(const std::string& path) {
  std::vector<FigureRoute> routes;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    FigureRoute r;
    if (!(fields >> r.figure >> r.prompts)) continue;
    for (std::string key; fields >> key;) r.arrows += (r.arrows.empty() ? "" : " ") + key;
    routes.push_back(r);
  }
  return routes;
}

}  // namespace kt::test
