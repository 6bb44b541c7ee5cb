// Figures 9 and 10: a circle and a half-disc apart from the axis turn into a torus and a
// ring. Each position is the figure seen turned by H: an ellipse as wide as R |cos H|.
#include <cmath>

#include "program/simulation/figures.h"
#include "program/simulation/stages.h"

namespace kt {

namespace {

// Fixed spacing and a half delay for both; the interval setting does not apply.
Stages roundStages(Program& p, Rim rim) {
  auto& v = p.v;
  const double pi = v.PI;
  Stages s;
  s.sweep = angleRange(pi / 137, pi * 2, pi / 95);
  s.delayCount = static_cast<float>(v.TT / 2.0);
  s.rim = [&p, rim] {
    auto& v = p.v;
    setXY(v.X, v.Y, rim.at(p.angles, v.H));
    v.RR = static_cast<float>(std::fabs(1 / std::cos(double{v.PI} - v.H)));
  };
  s.lastJ = 4;
  s.waitAfterThick = false;
  return s;
}

}  // namespace

Continue TORUS(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  Stages s = roundStages(p, {174, 200, 61});
  s.figure = [&] { rt.circle({494, 200}, 78, kFigureColour, 1, 0, 0); };
  s.lines = [&] { rt.circle({v.X, v.Y}, static_cast<float>(78.0 / v.RR), whole(v.C), v.RR, 0, 0); };
  s.thick = [&] { rt.circle({494, 200}, static_cast<float>(78 - v.J), kThickColour, 1, 0, 0); };
  return runStages(p, s);
}

Continue HALFTORUS(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  const double pi = v.PI;
  Stages s = roundStages(p, {94, 200, 44});
  s.figure = [&] {
    rt.circle({414, 200}, 72, kFigureColour, 1, 0.75f, 0.25f);
    rt.line({414, 128}, {414, 272}, kFigureColour);
  };
  // The rounded face always away from the axis, closed by the diameter towards it.
  s.lines = [&] {
    const double h = v.H;
    if (pi / 2 < h && h < 3 * pi / 2) {
      v.H1 = static_cast<float>(pi / 2);
      v.H2 = static_cast<float>(pi * 3 / 2);
    } else {
      v.H1 = static_cast<float>(pi * 3 / 2);
      v.H2 = static_cast<float>(pi / 2);
    }
    rt.circle({v.X, v.Y}, static_cast<float>(72.0 / v.RR), whole(v.C), v.RR,
              static_cast<float>(1 - v.H2 / (2 * pi)), static_cast<float>(1 - v.H1 / (2 * pi)));
    rt.line(pt(v.X, v.Y - 72.0), pt(v.X, v.Y + 72.0), whole(v.C));
  };
  s.thick = [&] {
    rt.circle({414, 200}, static_cast<float>(72 - v.J), kThickColour, 1, 0.75f, 0.25f);
    rt.line(pt(414 + v.J, 128), pt(414 + v.J, 272), kThickColour);
  };
  return runStages(p, s);
}

}  // namespace kt
