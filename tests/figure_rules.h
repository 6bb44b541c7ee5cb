// Each figure's rules, stated here once for every test: the way to it on the grid and its
// miniature there, the prompts it waits for, its sweep (start, step, delay, positions), its
// outline and its thick figure, and where its rim points lie; and what the settings give.
// Written from the rules, never taken from the program's figure records.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "program/simulation/figures.h"
#include "simulation_trace.h"

namespace kt::test {

constexpr float kPi = 3.14159f;
// The delay count and step angle each settings item gives.
inline float tt(int speed) {
  return static_cast<float>(speed * 20000 + 100);
}
inline float pis(int interval) {
  return static_cast<float>(double{kPi} / (interval * 10 + 40));
}

inline float piOver(double d) {
  return static_cast<float>(double{kPi} / d);
}

inline Point rim(double a, double yc, double b, double h) {
  return {static_cast<float>(a * std::cos(h) + 319), static_cast<float>(yc - b * std::sin(h))};
}

// A swept sphere meridian at HH = PI/30, the end of its eighth segment.
inline Point meridian(double h) {
  const double ha = std::atan(0.25), hh = double{kPi} / 30;
  return {static_cast<float>(319 + 140 * std::cos(h) * std::cos(hh)),
          static_cast<float>(200 - 120 * std::sin(h) * std::cos(hh) * std::sin(ha) -
                             120 * std::sin(hh) * std::cos(ha))};
}

struct Rules {
  int w;
  const char* name;
  Routine routine;
  // The way from the grid's first cell to this one, and the Enters its stages wait for.
  const char* arrows;
  int prompts;
  // The grid's miniature, in colour 11: "box x1 y1 x2 y2", "line x1 y1 x2 y2", "to x y" (from
  // the last point), "arc x y r start end" (start = end = 0: a whole circle); ";" between.
  const char* miniature;
  // Start and step of the sweep; 0 stands for the interval's step PIS.
  double startOver, stepOver;
  double delayFactor;  // delay count = factor x TT
  int positions[3];    // for the intervals PI/50, PI/60, PI/70
  int chords;          // per position; 0: no outline phase
  int thickPasses, opsPerThickPass;
  Point thickAt, thickStep;  // first point of pass J: thickAt + J x thickStep
  float thickRadius;         // circles: radius of pass 0, shrinking by 1 per pass
  // Points of a position that follow the rim, and where they must be at angle h.
  std::function<std::vector<Point>(const Position&)> probe;
  std::function<std::vector<Point>(double)> expected;
};

inline const std::vector<Rules>& rules() {
  static const std::vector<Rules> kRules = {
      {.w = 1,
       .name = "cylinder",
       .routine = CYLINDER,
       .arrows = "",
       .prompts = 4,
       .miniature = "box 33 144 80 224",
       .startOver = 75,
       .stepOver = 0,
       .delayFactor = 1,
       .positions = {100, 120, 140},
       .chords = 2,
       .thickPasses = 4,
       .opsPerThickPass = 1,
       .thickAt = {319, 60},
       .thickStep = {1, 1},
       .thickRadius = 0,
       .probe = [](const Position& p) { return std::vector<Point>{to(*p.draws[0])}; },
       .expected = [](double h) { return std::vector<Point>{rim(120, 60, 30, h)}; }},
      {.w = 2,
       .name = "cone",
       .routine = CONE,
       .arrows = "RIGHT",
       .prompts = 4,
       .miniature = "line 161 144 208 224; to 161 224; to 161 144",
       .startOver = 75,
       .stepOver = 0,
       .delayFactor = 1,
       .positions = {100, 120, 140},
       .chords = 1,
       .thickPasses = 4,
       .opsPerThickPass = 3,
       .thickAt = {319, 80},
       .thickStep = {1, 3},
       .thickRadius = 0,
       .probe = [](const Position& p) { return std::vector<Point>{to(*p.draws[0])}; },
       .expected = [](double h) { return std::vector<Point>{rim(120, 320, 30, h)}; }},
      {.w = 3,
       .name = "double cone",
       .routine = DCONE,
       .arrows = "RIGHT RIGHT",
       .prompts = 3,
       .miniature = "line 289 160 336 184; to 289 208; to 289 160",
       .startOver = 75,
       .stepOver = 0,
       .delayFactor = 1,
       .positions = {100, 120, 140},
       .chords = 1,
       .thickPasses = 5,
       .opsPerThickPass = 3,
       .thickAt = {319, 96},
       .thickStep = {1, 2},
       .thickRadius = 0,
       .probe = [](const Position& p) { return std::vector<Point>{to(*p.draws[0])}; },
       .expected = [](double h) { return std::vector<Point>{rim(165, 200, 40, h)}; }},
      {.w = 4,
       .name = "frustum",
       .routine = FRUSTUM,
       .arrows = "RIGHT RIGHT RIGHT",
       .prompts = 3,
       .miniature = "line 417 160 448 160; to 464 208; to 417 208; to 417 160",
       .startOver = 75,
       .stepOver = 0,
       .delayFactor = 1,
       .positions = {100, 120, 140},
       .chords = 2,
       .thickPasses = 5,
       .opsPerThickPass = 4,
       .thickAt = {319, 120},
       .thickStep = {1, 1},
       .thickRadius = 0,
       .probe =
           [](const Position& p) {
             return std::vector<Point>{to(*p.draws[0]), to(*p.draws[1])};
           },
       .expected =
           [](double h) {
             return std::vector<Point>{rim(125, 120, 31, h), rim(205, 280, 51, h)};
           }},
      {.w = 5,
       .name = "sphere",
       .routine = SPHERE,
       .arrows = "RIGHT RIGHT RIGHT RIGHT",
       .prompts = 2,
       .miniature = "line 545 144 545 224; arc 545 184 40 0.75 0.25",
       .startOver = 0,
       .stepOver = 27,
       .delayFactor = 2,
       .positions = {54, 54, 54},
       .chords = 0,
       .thickPasses = 5,
       .opsPerThickPass = 61,
       .thickAt = {319, 80},
       .thickStep = {1, 0},
       .thickRadius = 0,
       .probe = [](const Position& p) { return std::vector<Point>{to(*p.draws[7])}; },
       .expected = [](double h) { return std::vector<Point>{meridian(h)}; }},
      {.w = 6,
       .name = "holed double cone",
       .routine = HOLLOWDCONE,
       .arrows = "DOWN",
       .prompts = 3,
       .miniature = "line 56 288 96 312; to 56 336; to 56 288",
       .startOver = 75,
       .stepOver = 0,
       .delayFactor = 1,
       .positions = {100, 120, 140},
       .chords = 3,
       .thickPasses = 5,
       .opsPerThickPass = 3,
       .thickAt = {404, 96},
       .thickStep = {1, 2},
       .thickRadius = 0,
       .probe =
           [](const Position& p) {
             return std::vector<Point>{from(*p.draws[0]), to(*p.draws[0])};
           },
       .expected =
           [](double h) {
             return std::vector<Point>{rim(84, 96, 21, h), rim(244, 200, 61, h)};
           }},
      {.w = 7,
       .name = "holed cone",
       .routine = HOLLOWCONE,
       .arrows = "DOWN RIGHT",
       .prompts = 3,
       .miniature = "line 184 272 224 336; to 184 336; to 184 272",
       .startOver = 75,
       .stepOver = 0,
       .delayFactor = 1,
       .positions = {100, 120, 140},
       .chords = 3,
       .thickPasses = 5,
       .opsPerThickPass = 3,
       .thickAt = {402, 80},
       .thickStep = {1, 0},
       .thickRadius = 0,
       .probe =
           [](const Position& p) {
             return std::vector<Point>{from(*p.draws[0]), to(*p.draws[0])};
           },
       .expected =
           [](double h) {
             return std::vector<Point>{rim(84, 80, 24, h), rim(213, 288, 71, h)};
           }},
      {.w = 8,
       .name = "pipe",
       .routine = PIPE,
       .arrows = "DOWN RIGHT RIGHT",
       .prompts = 3,
       .miniature = "box 310 286 352 328",
       .startOver = 105,
       .stepOver = 75,
       .delayFactor = 0.5,
       .positions = {150, 150, 150},
       .chords = 4,
       .thickPasses = 5,
       .opsPerThickPass = 1,
       .thickAt = {434, 110},
       .thickStep = {1, 1},
       .thickRadius = 0,
       .probe =
           [](const Position& p) {
             return std::vector<Point>{from(*p.draws[0]), to(*p.draws[0])};
           },
       .expected =
           [](double h) {
             return std::vector<Point>{rim(114, 110, 35, h), rim(244, 110, 81, h)};
           }},
      {.w = 9,
       .name = "torus",
       .routine = TORUS,
       .arrows = "DOWN RIGHT RIGHT RIGHT",
       .prompts = 2,
       .miniature = "arc 454 312 20 0 0",
       .startOver = 137,
       .stepOver = 95,
       .delayFactor = 0.5,
       .positions = {190, 190, 190},
       .chords = 0,
       .thickPasses = 5,
       .opsPerThickPass = 1,
       .thickAt = {494, 200},
       .thickStep = {0, 0},
       .thickRadius = 78,
       .probe = [](const Position& p) { return std::vector<Point>{centre(*p.draws[0])}; },
       .expected = [](double h) { return std::vector<Point>{rim(174, 200, 61, h)}; }},
      {.w = 10,
       .name = "ring",
       .routine = HALFTORUS,
       .arrows = "DOWN RIGHT RIGHT RIGHT RIGHT",
       .prompts = 2,
       .miniature = "arc 572 312 20 0.75 0.25; line 572 294 572 330",
       .startOver = 137,
       .stepOver = 95,
       .delayFactor = 0.5,
       .positions = {190, 190, 190},
       .chords = 0,
       .thickPasses = 5,
       .opsPerThickPass = 2,
       .thickAt = {414, 200},
       .thickStep = {0, 0},
       .thickRadius = 72,
       .probe = [](const Position& p) { return std::vector<Point>{centre(*p.draws[0])}; },
       .expected = [](double h) { return std::vector<Point>{rim(94, 200, 44, h)}; }},
  };
  return kRules;
}

// Figure w's rules (1 to 10).
inline const Rules& rulesOf(int w) {
  return rules().at(static_cast<std::size_t>(w - 1));
}

// Where the sweep's angle starts and how far it steps, and the delay passes after a position.
inline float sweepStart(const Rules& r, int interval) {
  return r.startOver != 0 ? piOver(r.startOver) : pis(interval);
}
inline float sweepStep(const Rules& r, int interval) {
  return r.stepOver != 0 ? piOver(r.stepOver) : pis(interval);
}
inline std::int64_t delayPasses(const Rules& r, int speed) {
  return static_cast<std::int64_t>(r.delayFactor * tt(speed)) + 1;
}

}  // namespace kt::test
