// Figures 6 to 8: polygons apart from the axis turn into solids with a hole. Each follows an
// inner and an outer rim point; its other corners are those points shifted up or down.
#include "program/simulation/figures.h"
#include "program/simulation/stages.h"

namespace kt {

Continue HOLLOWDCONE(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  Stages s;
  s.figure = [&] { polyline(p, {{404, 96}, {564, 200}, {404, 304}, {404, 96}}, kFigureColour); };

  s.settingsSweep(v);
  s.twoRims(p, {84, 96, 21}, {244, 200, 61});  // inner, outer
  // Two slanted sides and the inner side.
  s.lines = [&] {
    polyline(p, {{v.X1, v.Y1}, {v.X2, v.Y2}, pt(v.X1, v.Y1 + 208.0), {v.X1, v.Y1}}, whole(v.C));
  };

  s.neighbour = -1;
  s.chords = [&] {
    rt.line({v.X1, v.Y1}, {v.X11, v.Y11}, kOutlineColour);
    rt.line({v.X2, v.Y2}, {v.X22, v.Y22}, kOutlineColour);
    rt.line(pt(v.X1, v.Y1 + 208.0), pt(v.X11, v.Y11 + 208.0), kOutlineColour);
  };

  s.lastJ = 4;
  s.thick = [&] {
    const int j = v.J;
    polyline(p,
             {pt(404 + j, 96 + 2 * j), pt(564 - j, 200), pt(404 + j, 304 - 2 * j),
              pt(404 + j, 96 + 2 * j)},
             kThickColour);
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

Continue HOLLOWCONE(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  Stages s;
  s.figure = [&] { polyline(p, {{404, 80}, {532, 288}, {404, 288}, {404, 80}}, kFigureColour); };

  s.settingsSweep(v);
  s.twoRims(p, {84, 80, 24}, {213, 288, 71});  // inner, outer
  // Slanted side, bottom leg, vertical leg.
  s.lines = [&] {
    polyline(p, {{v.X1, v.Y1}, {v.X2, v.Y2}, pt(v.X1, v.Y1 + 208.0), {v.X1, v.Y1}}, whole(v.C));
  };

  s.neighbour = -1;
  s.chords = [&] {
    rt.line({v.X1, v.Y1}, {v.X11, v.Y11}, kOutlineColour);
    rt.line({v.X22, v.Y22}, {v.X2, v.Y2}, kOutlineColour);
    rt.line(pt(v.X1, v.Y1 + 208.0), pt(v.X11, v.Y11 + 208.0), kOutlineColour);
  };

  s.lastJ = 4;
  s.thick = [&] {
    const int j = v.J;
    polyline(p, {pt(402 + j, 80), pt(528 + j, 288 - j), pt(402 + j, 288 - j), pt(402 + j, 80)},
             kThickColour);
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

Continue PIPE(Program& p) {
  auto& v = p.v;
  auto& rt = p.rt;
  const double pi = v.PI;
  Stages s;
  s.figure = [&] { rt.line({434, 110}, {564, 240}, kFigureColour, DrawMode::Plain, true); };

  // Its own spacing and a half delay, whatever the settings are.
  s.sweep = angleRange(pi / 105, pi * 2, pi / 75);
  s.delayCount = static_cast<float>(v.TT / 2.0);
  s.twoRims(p, {114, 160, 35}, {244, 240, 81});  // inner, outer
  // Top side, outer side, bottom side, inner side.
  s.lines = [&] {
    polyline(p,
             {pt(v.X1, v.Y1 - 50.0),
              pt(v.X2, v.Y2 - 130.0),
              {v.X2, v.Y2},
              pt(v.X1, v.Y1 + 80.0),
              pt(v.X1, v.Y1 - 50.0)},
             whole(v.C));
  };

  s.neighbour = -1;
  s.chords = [&] {
    rt.line(pt(v.X1, v.Y1 - 50.0), pt(v.X11, v.Y11 - 50.0), kOutlineColour);
    rt.line({v.X2, v.Y2}, {v.X22, v.Y22}, kOutlineColour);
    rt.line(pt(v.X2, v.Y2 - 130.0), pt(v.X22, v.Y22 - 130.0), kOutlineColour);
    rt.line(pt(v.X1, v.Y1 + 80.0), pt(v.X11, v.Y11 + 80.0), kOutlineColour);
  };

  s.lastJ = 4;
  s.thick = [&] {
    const int j = v.J;
    rt.line(pt(434 + j, 110 + j), pt(564 - j, 240 - j), kThickColour, DrawMode::Plain, true);
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

}  // namespace kt
