#include "program/simulation/stages.h"

#include <cmath>

#include "program/figure_records.h"
#include "program/guidance_lines.h"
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

// How many positions the sweep has, stepped as its loop steps; 0 where there are more than
// any sweep shows (a step too small to tell), so that counting never hangs.
int positions(const AngleRange& a) {
  constexpr int kMost = 1 << 16;
  float h = a.start;
  for (int n = 1; n <= kMost; ++n) {
    h = static_cast<float>(h + a.step);
    if (a.step >= 0 ? !(h <= a.limit) : !(h >= a.limit)) return n;
  }
  return 0;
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

void Stages::oneRim(Program& p, Rim r) {
  rim = [&p, r] { setXY(p.v.X, p.v.Y, r.at(p.angles, p.v.H)); };
  neighbourRim = [&p, r](double h) { setXY(p.v.X1, p.v.Y1, r.at(p.angles, h)); };
}

void Stages::twoRims(Program& p, Rim first, Rim second) {
  rim = [&p, first, second] {
    auto& v = p.v;
    setXY(v.X1, v.Y1, first.at(p.angles, v.H));
    setXY(v.X2, v.Y2, second.at(p.angles, v.H));
  };
  neighbourRim = [&p, first, second](double h) {
    auto& v = p.v;
    setXY(v.X11, v.Y11, first.at(p.angles, h));
    setXY(v.X22, v.Y22, second.at(p.angles, h));
  };
}

Point Rim::at(AngleMemo::SinCos t) const {
  return pt(a * t.cos + 319, yc - b * t.sin);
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
  const AngleRange& a = s.sweep;
  const Sjis solid = s.solid.empty() ? solidName(v.W) : s.solid;
  const int steps = positions(a);
  int positionsShown = 0;
  p.angles.rewind();
  p.rt.scene(solid, positionsShown, steps);
  s.figure();
  drawn(p, Drawn::Figure);
  reportWait(p.rt, WaitKind::Figure, guidanceLine(NextStage::Sweep));
  WAITENTER(p);

  reportWait(p.rt, WaitKind::Sweep, guidanceLine(WaitKind::Sweep));
  countLoop(v.H, a.start, a.limit, a.step, [&] {
    s.rim();
    v.C = colourRule(v);
    s.lines();
    drawn(p, Drawn::SweepPosition);
    p.rt.scene(solid, ++positionsShown, steps);
    pollF6(p);
    delay(p, s.delayCount);
  });
  F6MARK(p);
  drawn(p, Drawn::Sweep);
  reportWait(p.rt, WaitKind::SweepDone,
             guidanceLine(s.chords ? NextStage::Outline : NextStage::Thick));
  WAITENTER(p);

  if (s.chords) {
    countLoop(v.H, a.start, a.limit, a.step, [&] {
      s.rim();
      s.neighbourRim(static_cast<double>(v.H) + s.neighbour * static_cast<double>(a.step));
      s.chords();
    });
    drawn(p, Drawn::Outline);
    reportWait(p.rt, WaitKind::OutlineDone, guidanceLine(NextStage::Thick));
    WAITENTER(p);
  }

  countLoop<std::int16_t>(v.J, 0, s.lastJ, 1, s.thick);
  drawn(p, Drawn::Thick);
  reportWait(p.rt, WaitKind::ThickDone, guidanceLine(NextStage::Menu));
  if (s.waitAfterThick) WAITENTER(p);
  return {AFTERSIM};
}

}  // namespace kt
