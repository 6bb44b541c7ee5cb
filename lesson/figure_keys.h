// A figure's route (program/figure_records.h) as the headless backend types it and as a key
// script for a person to read or type, and the settings items by their names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/figure_records.h"
#include "runtime/backends/headless/script.h"

namespace kt {

// The item a name gives: English, the list's own Japanese, or that in kana (はやい, ひろい).
std::optional<int> speedNamed(const std::string& name);
std::optional<int> intervalNamed(const std::string& name);

// Each key typed when the program next waits idle.
std::vector<ScriptToken> routeTokens(const std::vector<RouteKey>& route);
std::string routeScript(const std::vector<RouteKey>& route);

}  // namespace kt
