// What --measures tells of a solid: lines for a teacher, and one JSON object for tools. Each
// thing told is one row of a table, its key in the object and its lines, so that what the
// lesson comes to measure later (volume, surface area, nets) is a row more.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lesson/solid.h"
#include "sys/language.h"

namespace kt {

// What is asked beside the solid itself: a cut through the axis, or across it at `height` cm
// above the lowest point.
struct MeasuresAsked {
  enum class Cut { None, Axis, Across } cut = Cut::None;
  double height = 0;
};

struct MeasuresItem {
  const char* key;
  // Its value in JSON; empty when there is nothing to tell (a cut not asked for).
  std::function<std::string(const Solid&, const MeasuresAsked&)> json;
  // Its lines, each without its line end; none for what only tools read.
  std::function<std::vector<std::string>(const Solid&, const MeasuresAsked&, Language)> lines;
};
const std::vector<MeasuresItem>& measuresItems();

// One line of JSON, without its line end.
std::string measuresJson(const Solid& s, const MeasuresAsked& asked);
// Every line ending in "\n".
std::string measuresLines(const Solid& s, const MeasuresAsked& asked, Language l);

// The figures' solids in turn: JSON one object a line, or each figure's lines with an empty
// line between figures.
std::string measuresReport(const std::vector<int>& figures, const MeasuresAsked& asked, bool json,
                           Language l);

// The profile as tools read it: [{"line": [[r, y], [r, y]]}, {"arc": {...}}, ...].
std::string profileJson(const Profile& p);

}  // namespace kt
