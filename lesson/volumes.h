// The volume and the surface area of a figure's solid as a first-year pupil works them out:
// each made of parts (a cylinder, a cone, a base, a side) added or taken away, each part by
// its formula with the solid's own lengths, and the total in π form and to one decimal. The
// torus and the half-disc ring need a rule beyond the first year; they say which.
#pragma once

#include <string>
#include <vector>

#include "lesson/exact.h"
#include "lesson/solid.h"

namespace kt {

struct Words {
  std::string ja, en;
  const std::string& in(bool japanese) const { return japanese ? ja : en; }
};

// A length the working needs that the teacher did not state (a slant height, the height of
// the whole cone a frustum was cut from), with how it is found.
struct DerivedLength {
  std::string key;  // slant, large_slant, small_slant, large_height, small_height
  Words name;
  std::string formula;  // "√(6² + 12²)"
  Words how;            // the rule it comes from
  Exact value;
};

struct WorkingPart {
  int sign = 1;  // +1 added, -1 taken away
  Words name;
  std::string formula;  // "1/3 × π × 10² × 20"
  Exact value;
};

struct Working {
  std::vector<WorkingPart> parts;
  Exact total;
  // Beyond the first year: why, and the rule that gives it.
  bool advanced = false;
  Words reason, rule;
};

struct SolidMeasures {
  std::vector<DerivedLength> lengths;
  Working volume, surfaceArea;
};

// Of the ten figures' solids; nothing (no parts) for a figure of one's own.
SolidMeasures measuresOf(const Solid& s);

}  // namespace kt
