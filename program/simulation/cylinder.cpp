// Figure 1: a rectangle against the axis turns into a cylinder.
#include "program/simulation/figures.h"
#include "program/simulation/stages.h"

namespace kt {

Continue CYLINDER(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  Stages s;
  s.figure = [&] { rt.line({320, 60}, {439, 320}, kFigureColour, DrawMode::Plain, true); };

  s.settingsSweep(v);
  s.oneRim(p, {120, 60, 30});
  // Top radius, outer side, bottom radius.
  s.lines = [&] {
    polyline(p, {{319, 60}, {v.X, v.Y}, pt(v.X, v.Y + 260.0), {319, 320}}, whole(v.C));
  };

  // Each chord runs forward to the next angle, so the last one closes the ellipse.
  s.neighbour = +1;
  s.chords = [&] {
    rt.line({v.X, v.Y}, {v.X1, v.Y1}, kOutlineColour);
    rt.line(pt(v.X, v.Y + 260.0), pt(v.X1, v.Y1 + 260.0), kOutlineColour);
  };

  s.lastJ = 3;
  s.thick = [&] {
    rt.line(pt(319 + v.J, 60 + v.J), pt(439 - v.J, 320 - v.J), kThickColour, DrawMode::Plain, true);
  };
  s.waitAfterThick = true;
  return runStages(p, s);
}

}  // namespace kt
