#include "program/simulation/stages.h"

#include <cmath>

#include "program/keys.h"
#include "program/simulation/frame.h"
#include "runtime/sjis.h"

namespace kt {

namespace {

// The far half of each ellipse in one colour, the near half in the other.
float colourRule(const State& v) {
  return v.H > v.PI ? 11.0f : 3.0f;
}

// At most one key per position: F6 pauses, anything else is dropped.
void pollF6(Program& p) {
  p.v.S = p.rt.inkey();
  if (p.v.S == keys::kPause) PAUSE(p);
  // F6 pressed from now on is taken by the next position's poll.
  p.rt.liveKeys(LiveKey::F6);
}

void drawn(Program& p, Drawn what) {
  if (p.onDrawn) p.onDrawn(p, what);
}

}  // namespace

AngleRange angleRange(double start, double limit, double step) {
  return {static_cast<float>(start), static_cast<float>(limit), static_cast<float>(step)};
}

void Stages::settingsSweep(const State& v) {
  const double pi = v.PI;
  sweep = angleRange(pi / 75, pi * 2, v.PIS);
  delayCount = v.TT;
}

void Stages::oneRim(State& v, Rim r) {
  rim = [&v, r] { setXY(v.X, v.Y, r.at(v.H)); };
  neighbourRim = [&v, r](double h) { setXY(v.X1, v.Y1, r.at(h)); };
}

void Stages::twoRims(State& v, Rim first, Rim second) {
  rim = [&v, first, second] {
    setXY(v.X1, v.Y1, first.at(v.H));
    setXY(v.X2, v.Y2, second.at(v.H));
  };
  neighbourRim = [&v, first, second](double h) {
    setXY(v.X11, v.Y11, first.at(h));
    setXY(v.X22, v.Y22, second.at(h));
  };
}

Point Rim::at(double h) const {
  return pt(a * std::cos(h) + 319, yc - b * std::sin(h));
}

int whole(float colour) {
  return static_cast<int>(std::lround(colour));
}

void polyline(Program& p, std::initializer_list<Point> points, int colour) {
  const Point* q = points.begin();
  if (points.size() < 2) return;
  p.rt.line(q[0], q[1], colour);
  for (std::size_t k = 2; k < points.size(); ++k) p.rt.line(q[k], colour);
}

Continue runStages(Program& p, const Stages& s) {
  auto& v = p.v;
  s.figure();
  drawn(p, Drawn::Figure);
  WAITENTER(p);

  const AngleRange& a = s.sweep;
  countLoop(v.H, a.start, a.limit, a.step, [&] {
    s.rim();
    v.C = colourRule(v);
    s.lines();
    drawn(p, Drawn::SweepPosition);
    pollF6(p);
    delay(p, s.delayCount);
  });
  F6MARK(p);
  drawn(p, Drawn::Sweep);
  WAITENTER(p);

  if (s.chords) {
    countLoop(v.H, a.start, a.limit, a.step, [&] {
      s.rim();
      s.neighbourRim(static_cast<double>(v.H) + s.neighbour * static_cast<double>(a.step));
      s.chords();
    });
    drawn(p, Drawn::Outline);
    WAITENTER(p);
  }

  countLoop<std::int16_t>(v.J, 0, s.lastJ, 1, s.thick);
  drawn(p, Drawn::Thick);
  if (s.waitAfterThick) WAITENTER(p);
  return {AFTERSIM};
}

}  // namespace kt
