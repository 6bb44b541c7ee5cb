// Figures 2 to 4: polygons with one side on the axis turn into a cone, a double cone and a
// frustum. Their corners on the axis stay at x = 319 while the figure turns.
#include "program/simulation/figures.h"
#include "program/simulation/stages.h"

namespace kt {

Continue CONE(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  Stages s;
  s.figure = [&] { polyline(p, {{320, 80}, {439, 320}, {320, 320}, {320, 80}}, kFigureColour); };

  s.settingsSweep(v);
  s.oneRim(p, {120, 320, 30});
  // Slant line from the apex, radius back to the base centre.
  s.lines = [&] { polyline(p, {{319, 80}, {v.X, v.Y}, {319, 320}}, whole(v.C)); };

  s.neighbour = -1;
  s.chords = [&] { rt.line({v.X, v.Y}, {v.X1, v.Y1}, kOutlineColour); };

  s.lastJ = 3;
  s.thick = [&] {
    const int j = v.J;
    rt.line(pt(319 + j, 80 + 3 * j), pt(439 - j, 320), kThickColour);
    polyline(p, {pt(439, 320 - j), pt(319 + j, 320 - j), pt(319 + j, 80 + 3 * j)}, kThickColour);
  };
  s.waitAfterThick = true;
  return runStages(p, s);
}

Continue DCONE(Program& p) {
  auto& v = p.v;
  Stages s;
  s.figure = [&] { polyline(p, {{320, 96}, {484, 200}, {320, 304}, {320, 96}}, kFigureColour); };

  s.settingsSweep(v);
  s.oneRim(p, {165, 200, 40});
  // Slant lines from the upper apex and to the lower apex.
  s.lines = [&] { polyline(p, {{319, 96}, {v.X, v.Y}, {319, 304}}, whole(v.C)); };

  s.neighbour = -1;
  s.chords = [&] { p.rt.line({v.X, v.Y}, {v.X1, v.Y1}, kOutlineColour); };

  s.lastJ = 4;
  s.thick = [&] {
    const int j = v.J;
    polyline(p,
             {pt(319 + j, 96 + 2 * j), pt(484 - j, 200), pt(319 + j, 304 - 2 * j),
              pt(319 + j, 96 + 2 * j)},
             kThickColour);
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

Continue FRUSTUM(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  Stages s;
  s.figure = [&] {
    polyline(p, {{320, 120}, {444, 120}, {524, 280}, {320, 280}, {320, 120}}, kFigureColour);
  };

  s.settingsSweep(v);
  s.twoRims(p, {125, 120, 31}, {205, 280, 51});  // top, bottom
  // Top radius, slanted side, bottom radius.
  s.lines = [&] { polyline(p, {{319, 120}, {v.X1, v.Y1}, {v.X2, v.Y2}, {319, 280}}, whole(v.C)); };

  s.neighbour = -1;
  s.chords = [&] {
    rt.line({v.X1, v.Y1}, {v.X11, v.Y11}, kOutlineColour);
    rt.line({v.X2, v.Y2}, {v.X22, v.Y22}, kOutlineColour);
  };

  s.lastJ = 4;
  s.thick = [&] {
    const int j = v.J;
    polyline(p,
             {pt(319 + j, 120 + j), pt(444 - j, 120 + j), pt(524 - j, 280 - j),
              pt(319 + j, 280 - j), pt(319 + j, 120 + j)},
             kThickColour);
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

}  // namespace kt
