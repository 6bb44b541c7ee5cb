// The keys that take a headless run from the start to one figure's after-simulation menu,
// worked out from the figure table: the arrows to the figure's cell of the grid, the speed and
// interval items, and an Enter at each prompt of its stages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/figure_records.h"
#include "runtime/backends/headless/script.h"

namespace kt {

// Items of the settings screen's two lists, 1 to 3.
struct FigureSettings {
  int speed = 1;     // fast, normal, slow
  int interval = 1;  // wide, normal, narrow
};

// The item a name gives: English, the list's own Japanese, or that in kana (はやい, ひろい).
std::optional<int> speedNamed(const std::string& name);
std::optional<int> intervalNamed(const std::string& name);

std::vector<ScriptToken> figureTokens(const Figure& f, const FigureSettings& s);
// The same as a key script, for a person to read or type.
std::string figureKeys(const Figure& f, const FigureSettings& s);

}  // namespace kt
