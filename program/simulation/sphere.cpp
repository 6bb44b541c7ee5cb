// Figure 5: a half-disc on the axis turns into a sphere, seen from slightly above, its
// half-circle turned position by position to show the meridians.
#include <cmath>

#include "program/simulation/figures.h"
#include "program/simulation/stages.h"

namespace kt {

namespace {

// Walks the half-circle from the lower pole to the upper one in 15 segments: `at` gives the
// point for HH, `segment` draws from (X0, Y0) to (X, Y).
template <class At, class Segment>
void halfCircleWalk(Program& p, At at, Segment segment) {
  auto& v = p.v;
  const double pi = v.PI;
  const AngleRange walk = angleRange(-pi / 2, pi / 2 + 0.005, pi / 15);
  countLoop(v.HH, walk.start, walk.limit, walk.step, [&] {
    setXY(v.X, v.Y, at());
    if (v.HH != walk.start) segment();
    v.X0 = v.X;
    v.Y0 = v.Y;
  });
}

// The half-circle in the picture plane, right of the axis.
Point flat(const State& v) {
  return pt(319 + 140 * std::cos(double{v.HH}), 200 - 120 * std::sin(double{v.HH}) * v.CA);
}

// The half-circle turned by H about the axis.
Point turned(const State& v) {
  const double hh = v.HH;
  return pt(319 + v.SX * std::cos(hh),
            200 - v.SY * std::cos(hh) * v.SA - 120 * std::sin(hh) * v.CA);
}

}  // namespace

Continue SPHERE(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  const double pi = v.PI;
  v.HA = static_cast<float>(std::atan(0.25));
  v.SA = static_cast<float>(std::sin(double{v.HA}));
  v.CA = static_cast<float>(std::cos(double{v.HA}));

  Stages s;
  s.figure = [&] {
    rt.line(pt(320, 200 - 120.0 * v.CA), pt(320, 200 + 120.0 * v.CA), kFigureColour);
    halfCircleWalk(
        p, [&] { return flat(v); },
        [&] {
          rt.line({v.X0, v.Y0}, {v.X, v.Y}, kFigureColour);
        });
  };

  // The interval setting only moves the first meridian; their spacing is fixed.
  s.sweep = angleRange(v.PIS, pi * 2, pi / 27);
  s.delayCount = static_cast<float>(2.0 * v.TT);
  s.rim = [&] {
    v.SX = static_cast<float>(140 * std::cos(double{v.H}));
    v.SY = static_cast<float>(120 * std::sin(double{v.H}));
  };
  s.lines = [&] {
    halfCircleWalk(
        p, [&] { return turned(v); },
        [&] {
          rt.line({v.X0, v.Y0}, {v.X, v.Y}, whole(v.C));
        });
  };

  // No outline: the thick axis, and each segment of the half-circle four times side by side.
  s.lastJ = 4;
  s.thick = [&] {
    rt.line(pt(319 + v.J, 80), pt(319 + v.J, 320), kThickColour);
    halfCircleWalk(
        p, [&] { return flat(v); },
        [&] {
          countLoop<std::int16_t>(v.JI, 0, 3, 1, [&] {
            rt.line(pt(v.X0 - v.JI, v.Y0 - v.JI), pt(v.X - v.JI, v.Y - v.JI), kThickColour);
          });
        });
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

}  // namespace kt
