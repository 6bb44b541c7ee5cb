/*
 * Turns English or Japanese setting names into item numbers, and a figure with its settings into
 * the script of keys that picks them from the grid and answers the prompts.
 */
#include "app/figure_keys.h"

namespace kt {

namespace {

std::optional<int> itemNamed(const std::string& name, const char* const (&english)[3],
                             const char* const (&japanese)[3]) {
  // Items count from 1, so "narrow" or "狭い" gives 3.
  for (int k = 0; k < 3; ++k)
    if (name == english[k] || name == japanese[k]) return k + 1;
  return std::nullopt;
}

}  // namespace

std::optional<int> speedNamed(const std::string& name) {
  return itemNamed(name, {"fast", "normal", "slow"}, {"速い", "普通", "遅い"});
}

std::optional<int> intervalNamed(const std::string& name) {
  return itemNamed(name, {"wide", "normal", "narrow"}, {"広い", "普通", "狭い"});
}

std::string figureKeys(const Figure& f, const FigureSettings& s) {
  // The grid's frame starts on the first cell; each key moves it one cell.
  const Cell cell = cellOf(f.number);
  std::string keys;
  for (int k = 0; k < cell.row; ++k) keys += "DOWN ";
  for (int k = 0; k < cell.column; ++k) keys += "RIGHT ";
  // Row 1, column 2, speed 1, interval 3 and two prompts give DOWN RIGHT RIGHT ENTER 1 ENTER 3
  // ENTER ENTER ENTER.
  keys += "ENTER " + std::to_string(s.speed) + " ENTER " + std::to_string(s.interval) + " ENTER";
  for (int k = 0; k < f.prompts; ++k) keys += " ENTER";
  return keys;
}

}  // namespace kt
