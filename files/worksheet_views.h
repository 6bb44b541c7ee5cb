// A solid's 投影図 as the worksheet draws it, in centimetres: the front view's lines (x across,
// negative left of the axis, y up from the lowest point) and the top view's circles about the
// axis, each seen or hidden, with the lengths their labels give.
#pragma once

#include <string>
#include <vector>

namespace kt {

struct SheetViews {
  struct Line {
    std::vector<std::pair<double, double>> points;
    bool hidden = false;
  };
  struct Circle {
    double radius = 0;
    bool hidden = false;
    std::string length;  // the radius as a teacher writes it: 5.5 cm
  };
  std::vector<Line> front;
  std::vector<Circle> top;  // outermost first
  double outer = 0, height = 0;
  std::string heightLength;           // 6.5 cm
  std::string name;                   // 円柱, ...
  std::vector<std::string> measures;  // 底面の半径 6 cm, 高さ 13 cm, ...
};

}  // namespace kt
