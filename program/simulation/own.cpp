// A figure of one's own runs the same stages as the ten: its outline in the figure's colour,
// its copies turned about the axis, the circles its points trace, and the figure drawn thick.
#include <cmath>

#include "program/own_figure.h"
#include "program/simulation/figures.h"
#include "program/simulation/stages.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// A point of the figure turned by angle h, seen as the sweep sees the solid.
Point turned(const OwnFigure& f, OwnPoint q, double h) {
  return Rim{q.r, q.y, q.r * f.tilt}.at(h);
}

void outlineAt(Program& p, const std::vector<OwnPoint>& line, double h, int colour) {
  for (std::size_t k = 1; k < line.size(); ++k)
    p.rt.line(turned(*p.own, line[k - 1], h), turned(*p.own, line[k], h), colour);
}

// Each outline drawn J pixels in towards its middle: the figure thickened as the ten are.
void inset(Program& p, const std::vector<OwnPoint>& line, int j) {
  double cr = 0, cy = 0;
  for (const OwnPoint& q : line) cr += q.r, cy += q.y;
  cr /= static_cast<double>(line.size());
  cy /= static_cast<double>(line.size());
  auto moved = [&](OwnPoint q) {
    const double d = std::hypot(cr - q.r, cy - q.y);
    const double k = d > j ? j / d : 0;
    // The side on the axis is drawn a pixel right of it, as the ten figures draw theirs.
    return pt(319 + std::max(q.r + (cr - q.r) * k, 1.0), q.y + (cy - q.y) * k);
  };
  for (std::size_t k = 1; k < line.size(); ++k)
    p.rt.line(moved(line[k - 1]), moved(line[k]), kThickColour);
}

}  // namespace

Continue OWNFIGURE(Program& p) {
  auto& v = p.v;
  const OwnFigure& f = *p.own;
  Stages s;
  s.solid = sj("自分の図形");
  s.figure = [&] {
    for (const auto& line : f.outlines)
      for (std::size_t k = 1; k < line.size(); ++k)
        p.rt.line(pt(319 + std::max(line[k - 1].r, 1.0), line[k - 1].y),
                  pt(319 + std::max(line[k].r, 1.0), line[k].y), kFigureColour);
  };
  s.settingsSweep(v);
  s.rim = [] {};
  s.lines = [&] {
    for (const auto& line : f.outlines) outlineAt(p, line, v.H, whole(v.C));
  };
  s.neighbour = +1;
  double next = 0;
  s.neighbourRim = [&next](double h) { next = h; };
  s.chords = [&] {
    for (const OwnPoint& q : f.rims)
      p.rt.line(turned(f, q, v.H), turned(f, q, next), kOutlineColour);
  };
  s.lastJ = 4;
  s.thick = [&] {
    for (const auto& line : f.outlines) inset(p, line, v.J);
  };
  s.waitAfterThick = false;
  return runStages(p, s);
}

}  // namespace kt
