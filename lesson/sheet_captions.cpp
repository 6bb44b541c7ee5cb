/*
 * Picks the Japanese or English wording stored with a solid and joins each measure's name, value
 * and unit into one caption, keeping their order.
 */
#include "lesson/sheet_captions.h"

namespace kt {

std::string sheetName(const Solid& s, Language l) {
  return l == Language::Japanese ? s.nameJa : s.nameEn;
}

std::vector<std::string> sheetMeasures(const Solid& s, Language l) {
  std::vector<std::string> out;
  for (const Measure& m : s.measures)
    out.push_back(std::string(l == Language::Japanese ? m.ja : m.en) +
                  (l == Language::Japanese ? " " : ": ") + lengthText(m.value) + " " + kSolidUnit);
  return out;
}

}  // namespace kt
