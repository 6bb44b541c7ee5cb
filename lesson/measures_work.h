// The rows of --measures that work out a solid's lengths, volume, surface area and net: their
// JSON for tools and their lines for a teacher.
#pragma once

#include <string>
#include <vector>

#include "lesson/nets.h"
#include "sys/language.h"

namespace kt {

std::string lengthsJson(const SolidMeasures& m);
std::vector<std::string> lengthsLines(const SolidMeasures& m, Language l);

// volume: true for the volume, false for the surface area.
std::string workingJson(const Working& w, bool volume);
std::vector<std::string> workingLines(const Working& w, bool volume, Language l);

std::string netJson(const Net& n);
std::vector<std::string> netLines(const Net& n, Language l);

}  // namespace kt
