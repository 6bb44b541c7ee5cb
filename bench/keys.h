// Key sequences that drive the program to a figure's simulation.
#pragma once

#include <vector>

#include "screen/types.h"

namespace kt::bench {

struct BenchKey {
  Key key;
  char ch = 0;
};

// From the figure grid: move the frame to figure `figure` (1 to 10), take it, pick the speed
// (1 fastest to 3) and the widest interval.
inline std::vector<BenchKey> keysToFigure(int figure, int speed = 1) {
  std::vector<BenchKey> k;
  int idx = figure - 1;
  if (idx >= 5) k.push_back({Key::Down});
  for (int i = 0; i < idx % 5; ++i) k.push_back({Key::Right});
  k.push_back({Key::Enter});
  for (int i = 1; i < speed; ++i) k.push_back({Key::Down});
  k.push_back({Key::Enter});
  k.push_back({Key::Enter});
  return k;
}

}  // namespace kt::bench
