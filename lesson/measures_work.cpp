/*
 * Formats worked-out lengths, volumes, surface areas and nets, as JSON text or as lines in one
 * language. The numbers, formulas and names arrive ready in SolidMeasures, Working and Net; the
 * code only chooses which of them to tell and how to join them. Each kind has a pair of functions,
 * and both of a pair treat empty input alike: the JSON one returns an empty string and the other
 * no lines, so that the caller can leave the row out. The exact text of a number and its decimal
 * value are given side by side.
 */
#include "lesson/measures_work.h"

#include "lesson/json_text.h"
#include "sys/messages.h"

namespace kt {

namespace {

std::string wordsJson(const Words& w) {
  return jsonObject({{"ja", jsonString(w.ja)}, {"en", jsonString(w.en)}});
}

// Words::in takes a bool, true for Japanese, so the language is turned into one here.
bool ja(Language l) {
  return l == Language::Japanese;
}

// The coefficient before π (or π²) where the number is a plain multiple of it.
void piFields(const Exact& e, std::vector<std::pair<std::string, std::string>>& fields) {
  // A sum that mixes powers of π has no single coefficient and gets neither field; "pi_form" still
  // tells it in full. A plain 12π gets "pi_times" 12.
  if (!e.onePower()) return;
  if (e.piPower() == 1) fields.push_back({"pi_times", jsonNumber(e.over(1))});
  if (e.piPower() == 2) fields.push_back({"pi_squared_times", jsonNumber(e.over(2))});
}

// The first term shows no plus and has its minus close up; later terms have a spaced sign. Terms
// a, b, c with signs +, -, + come out as "a - b + c".
std::string signed_(int sign, const std::string& text, bool first) {
  if (first) return sign > 0 ? text : "-" + text;
  return (sign > 0 ? " + " : " - ") + text;
}

// A space in the text is taken as the mark of more than one term, and brackets then make the sign
// in front cover them all: "a + b" after a minus reads "- (a + b)".
std::string bracketedValue(const Exact& e) {
  const std::string t = e.text();
  return t.find(' ') != std::string::npos ? "(" + t + ")" : t;
}

}  // namespace

// The empty string, unlike "[]", makes measuresJson leave the whole key out.
std::string lengthsJson(const SolidMeasures& m) {
  if (m.lengths.empty()) return "";
  std::vector<std::string> out;
  for (const DerivedLength& d : m.lengths)
    out.push_back(jsonObject({{"key", jsonString(d.key)},
                              {"name", wordsJson(d.name)},
                              {"formula", jsonString(d.formula)},
                              {"exact", jsonString(d.value.text())},
                              {"value", jsonNumber(d.value.value())},
                              {"rule", wordsJson(d.how)}}));
  return jsonArray(out);
}

std::vector<std::string> lengthsLines(const SolidMeasures& m, Language l) {
  std::vector<std::string> out;
  for (const DerivedLength& d : m.lengths) {
    // A length a pupil can write exactly in decimals is given so; a root or a third also
    // to hundredths.
    std::string value = d.value.text();
    // √ takes several bytes in UTF-8, so it is searched for as a string, while the slash is a
    // single char.
    if (value.find("√") != std::string::npos || value.find('/') != std::string::npos) {
      char dec[32];
      // Rounded to two places, so 2.23607 is added as " ≈ 2.24"; snprintf cuts off anything that
      // would not fit in the buffer.
      std::snprintf(dec, sizeof dec, "%.2f", d.value.value());
      value += std::string(" ≈ ") + dec;
    }
    out.push_back(sayIn(l, Msg::WorkLength, {d.name.in(ja(l)), d.formula, value, d.how.in(ja(l))}));
  }
  return out;
}

// The volume flag changes nothing but the unit. Fields are pushed in the order in which they are
// to appear, which is why piFields comes between "value" and "pi_form".
std::string workingJson(const Working& w, bool volume) {
  if (w.parts.empty()) return "";
  std::vector<std::pair<std::string, std::string>> fields = {
      {"value", jsonNumber(w.total.value())}};
  piFields(w.total, fields);
  fields.push_back({"pi_form", jsonString(w.total.text())});
  fields.push_back({"unit", jsonString(volume ? "cm³" : "cm²")});
  std::vector<std::string> parts;
  for (const WorkingPart& p : w.parts) {
    // The sign is told apart from the value, so a tool adding up the parts has to apply it itself.
    std::vector<std::pair<std::string, std::string>> f = {
        {"sign", jsonString(p.sign > 0 ? "+" : "-")},
        {"name", wordsJson(p.name)},
        {"formula", jsonString(p.formula)},
        {"value", jsonNumber(p.value.value())}};
    piFields(p.value, f);
    f.push_back({"pi_form", jsonString(p.value.text())});
    parts.push_back(jsonObject(f));
  }
  fields.push_back({"parts", jsonArray(parts)});
  if (w.advanced)
    fields.push_back(
        {"advanced", jsonObject({{"reason", wordsJson(w.reason)}, {"rule", wordsJson(w.rule)}})});
  return jsonObject(fields);
}

// The lines come in a fixed order: what is made of which parts, one line for each part, the total,
// and last the note on an advanced rule if the working has one. names and values are built in
// step, with the same signs.
std::vector<std::string> workingLines(const Working& w, bool volume, Language l) {
  if (w.parts.empty()) return {};
  const std::string what = sayIn(l, volume ? Msg::WorkVolume : Msg::WorkSurfaceArea);
  const std::string unit = volume ? "cm³" : "cm²";
  std::string names, values;
  for (std::size_t i = 0; i < w.parts.size(); ++i) {
    const WorkingPart& p = w.parts[i];
    names += signed_(p.sign, p.name.in(ja(l)), i == 0);
    // Brackets are needed only among several terms; a single part's value stands as it is.
    values +=
        signed_(p.sign, w.parts.size() > 1 ? bracketedValue(p.value) : p.value.text(), i == 0);
  }
  std::vector<std::string> out = {sayIn(l, Msg::WorkHead, {what, names})};
  for (const WorkingPart& p : w.parts)
    out.push_back(sayIn(l, Msg::WorkPart, {p.name.in(ja(l)), p.formula, p.value.text()}));
  const std::string total = w.total.text(), dec = oneDecimal(w.total.value());
  // Values 9π and 6π join to "9π + 6π", which differs from a total of 15π, so the sum is shown
  // before the total. With one part, or where the joined text already is the total, it would be
  // the same thing twice.
  if (w.parts.size() == 1 || values == total)
    out.push_back(sayIn(l, Msg::WorkTotal, {what, total, dec, unit}));
  else
    out.push_back(sayIn(l, Msg::WorkTotalOfParts, {what, values, total, dec, unit}));
  if (w.advanced)
    out.push_back(sayIn(l, Msg::WorkAdvanced, {w.reason.in(ja(l)), w.rule.in(ja(l))}));
  return out;
}

std::string netJson(const Net& n) {
  // A figure of one's own: nothing known of its net.
  if (n.pieces.empty() && n.why.en.empty()) return "";
  // "[]" goes in as it is because jsonObject takes JSON text. The key "pieces" is thus present
  // even when there is no net, with the reason beside it.
  if (n.pieces.empty()) return jsonObject({{"pieces", "[]"}, {"none", wordsJson(n.why)}});
  std::vector<std::string> pieces;
  for (const NetPiece& p : n.pieces) {
    std::vector<std::pair<std::string, std::string>> f = {{"shape", jsonString(shapeKey(p.shape))},
                                                          {"name", wordsJson(p.name)},
                                                          {"count", std::to_string(p.count)}};
    using S = NetPiece::Shape;
    // A rectangle has width and height, all other shapes a radius. The tests below then add fields
    // by shape, so a new shape must be considered in each of them.
    if (p.shape == S::Rectangle) {
      f.push_back({"width", jsonNumber(p.width)});
      f.push_back({"width_formula", jsonString(p.widthText)});
      f.push_back({"height", jsonNumber(p.height)});
    } else {
      f.push_back({"radius", jsonNumber(p.radius)});
      if (p.shape != S::Circle && p.shape != S::Ring)
        f.push_back({"radius_exact", jsonString(p.radiusText)});
    }
    // A ring and a sector with its inner part cut away both have an inner radius, but only the
    // latter also gives it in exact form.
    if (p.shape == S::AnnulusSector || p.shape == S::Ring) {
      f.push_back({"inner_radius", jsonNumber(p.inner)});
      if (p.shape == S::AnnulusSector) f.push_back({"inner_radius_exact", jsonString(p.innerText)});
    }
    if (p.shape == S::Sector || p.shape == S::AnnulusSector) {
      f.push_back({"angle", jsonNumber(p.angle)});
      f.push_back({"angle_formula", jsonString(p.angleText)});
      f.push_back({"arc", jsonNumber(p.arc)});
      f.push_back({"arc_formula", jsonString(p.arcText)});
    }
    if (p.shape == S::AnnulusSector) {
      f.push_back({"inner_arc", jsonNumber(p.innerArc)});
      f.push_back({"inner_arc_formula", jsonString(p.innerArcText)});
    }
    pieces.push_back(jsonObject(f));
  }
  return jsonObject({{"pieces", jsonArray(pieces)}});
}

// Goes by the same three cases as netJson: nothing known, a reason for having no net, or the
// pieces.
std::vector<std::string> netLines(const Net& n, Language l) {
  if (n.pieces.empty() && n.why.en.empty()) return {};
  if (n.pieces.empty()) return {sayIn(l, Msg::NetNone, {n.why.in(ja(l))})};
  std::vector<std::string> out = {sayIn(l, Msg::NetHead)};
  for (const NetPiece& p : n.pieces) {
    const std::string& name0 = p.name.in(ja(l));
    // Only a count of exactly 2 is put into words; for any other the name stands alone.
    const std::string name = p.count == 2 ? sayIn(l, Msg::WorkTwo, {name0}) : name0;
    switch (p.shape) {
      case NetPiece::Shape::Rectangle:
        out.push_back(sayIn(l, Msg::NetRectangle,
                            {name, p.widthText, oneDecimal(p.width), lengthText(p.height)}));
        break;
      case NetPiece::Shape::Circle:
        out.push_back(sayIn(l, Msg::NetCircle, {name, p.radiusText}));
        break;
      case NetPiece::Shape::Ring:
        out.push_back(sayIn(l, Msg::NetRing, {name, p.innerText, p.radiusText}));
        break;
      case NetPiece::Shape::Sector:
      case NetPiece::Shape::AnnulusSector:
        // A sector with its inner part cut away is told in two lines, the full sector from the
        // apex first and then the smaller one to take off it.
        out.push_back(sayIn(l, Msg::NetSector,
                            {name, p.radiusText, oneDecimal(p.radius), p.angleText,
                             oneDecimal(p.angle), p.arcText, oneDecimal(p.arc)}));
        if (p.shape == NetPiece::Shape::AnnulusSector)
          out.push_back(
              sayIn(l, Msg::NetLessSector,
                    {p.innerText, oneDecimal(p.inner), p.innerArcText, oneDecimal(p.innerArc)}));
        break;
    }
  }
  return out;
}

}  // namespace kt
