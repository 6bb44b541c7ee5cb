/*
 * Tells a solid's measures in two forms, one JSON object or lines to read, from a single table of
 * rows. measuresJson and measuresLines walk that table from top to bottom, so its order is the
 * order of both outputs. The rows for the profile and the cuts are worked out here; those for
 * lengths, volume, surface area and net call measuresOf or netOf afresh and pass the result to the
 * formatters in measures_work. measuresReport finds the solids by number and joins their texts.
 * Nothing is kept between calls except the table itself, which is not changed once built.
 */
#include "lesson/measures.h"

#include "lesson/cuts.h"
#include "lesson/json_text.h"
#include "lesson/measures_work.h"
#include "lesson/solids.h"
#include "sys/messages.h"

namespace kt {

namespace {

std::string pointJson(RY p) {
  return jsonArray({jsonNumber(p.r), jsonNumber(p.y)});
}

// The values given to jsonObject and jsonArray are already JSON text, so each string has to go
// through jsonString and each number through jsonNumber first.
std::string cutJson(const Cut& cut) {
  auto radii = [](const std::vector<double>& rs) {
    std::vector<std::string> values;
    for (double r : rs) values.push_back(jsonNumber(r));
    return jsonArray(values);
  };
  std::vector<std::pair<std::string, std::string>> fields = {
      {"plane", jsonString("across")},
      {"height", jsonNumber(cut.height)},
      {"shape", jsonString(shapeWord(cut.shape()))},
      {"radii", radii(cut.radii())}};
  // Only a cut of several parts gets the extra list; for any other the shape and radii above
  // describe it.
  if (cut.shape() == CutShape::Several) {
    std::vector<std::string> parts;
    for (const CutPart& part : cut.parts) {
      // The part is wrapped in a cut of its own so that its radii come from the same Cut::radii as
      // those of the whole.
      Cut one;
      one.parts = {part};
      parts.push_back(jsonObject(
          {{"shape", jsonString(shapeWord(part.shape))}, {"radii", radii(one.radii())}}));
    }
    fields.push_back({"parts", jsonArray(parts)});
  }
  return jsonObject(fields);
}

// Which radius is read depends on the shape: a circle's is in inner, a disc's in outer, and a ring
// uses both, inner first. Shapes without a case here get the words for no cut.
std::string partText(const CutPart& part, Language l) {
  switch (part.shape) {
    case CutShape::Point:
      return sayIn(l, Msg::CutIsPoint);
    case CutShape::Circle:
      return sayIn(l, Msg::CutIsCircle, {lengthText(part.inner)});
    case CutShape::Disc:
      return sayIn(l, Msg::CutIsDisc, {lengthText(part.outer)});
    case CutShape::Ring:
      return sayIn(l, Msg::CutIsRing, {lengthText(part.inner), lengthText(part.outer)});
    default:
      return sayIn(l, Msg::CutIsNone);
  }
}

// Joins the parts pairwise from the left, the text so far becoming the first argument of the next
// message: parts A, B, C give and(and(A, B), C). No parts at all must be answered first, since
// parts[0] is read next.
std::string cutText(const Cut& cut, Language l) {
  if (cut.parts.empty()) return sayIn(l, Msg::CutIsNone);
  std::string text = partText(cut.parts[0], l);
  for (std::size_t i = 1; i < cut.parts.size(); ++i)
    text = sayIn(l, Msg::CutPartsAnd, {text, partText(cut.parts[i], l)});
  return text;
}

using Lines = std::vector<std::string>;
using Asked = MeasuresAsked::Cut;

// Through the axis: the outlines, and the whole shape's width and height (and for two shapes
// the room between them).
std::string axisJson(const Profile& p) {
  std::vector<std::string> outlines;
  for (const Profile& o : throughAxis(p)) outlines.push_back(profileJson(o));
  const Bounds b = boundsOf(p);
  // outer and inner are distances from the axis, so they are doubled to give widths across it: an
  // outer of 3 makes a width of 6, and an inner of 1 a gap of 2.
  std::vector<std::pair<std::string, std::string>> fields = {
      {"plane", jsonString("axis")},
      {"outlines", jsonArray(outlines)},
      {"width", jsonNumber(2 * b.outer)},
      {"height", jsonNumber(b.top - b.bottom)}};
  if (outlines.size() > 1) fields.push_back({"between", jsonNumber(2 * b.inner)});
  return jsonObject(fields);
}

// Gives the same numbers as axisJson; the gap between the outlines is told only when throughAxis
// does not return exactly one.
std::string axisText(const Profile& p, Language l) {
  const Bounds b = boundsOf(p);
  const std::string width = lengthText(2 * b.outer), height = lengthText(b.top - b.bottom);
  if (throughAxis(p).size() == 1) return sayIn(l, Msg::CutThroughAxisOne, {width, height});
  return sayIn(l, Msg::CutThroughAxisTwo, {width, height, lengthText(2 * b.inner)});
}

}  // namespace

// Keeps the pieces in the profile's own order. Each becomes an object with a single key, "arc" or
// "line", by which a reader tells them apart.
std::string profileJson(const Profile& p) {
  std::vector<std::string> pieces;
  for (const Piece& piece : p) {
    if (piece.isArc())
      pieces.push_back(jsonObject({{"arc", jsonObject({{"centre", pointJson(piece.centre)},
                                                       {"radius", jsonNumber(piece.radius)},
                                                       {"from", jsonNumber(piece.from)},
                                                       {"to", jsonNumber(piece.to)}})}}));
    else
      pieces.push_back(jsonObject({{"line", jsonArray({pointJson(piece.a), pointJson(piece.b)})}}));
  }
  return jsonArray(pieces);
}

// Built at the first call and kept for the rest of the program, so the reference returned stays
// valid. A nullptr in the last place makes an empty std::function, which measuresLines passes
// over; such a row is seen in the JSON only.
const std::vector<MeasuresItem>& measuresItems() {
  static const std::vector<MeasuresItem> kItems = {
      {"figure", [](const Solid& s, auto&) { return std::to_string(s.figure); },
       [](const Solid& s, auto&, Language l) {
         return Lines{
             sayIn(l, Msg::MeasuresOfFigure,
                   {std::to_string(s.figure), l == Language::Japanese ? s.nameJa : s.nameEn})};
       }},
      {"name",
       [](const Solid& s, auto&) {
         return jsonObject({{"ja", jsonString(s.nameJa)}, {"en", jsonString(s.nameEn)}});
       },
       nullptr},
      {"unit", [](const Solid&, auto&) { return jsonString(kSolidUnit); }, nullptr},
      {"measures",
       [](const Solid& s, auto&) {
         std::vector<std::string> measures;
         for (const Measure& m : s.measures)
           measures.push_back(jsonObject({{"key", jsonString(m.key)},
                                          {"ja", jsonString(m.ja)},
                                          {"en", jsonString(m.en)},
                                          {"value", jsonNumber(m.value)}}));
         return jsonArray(measures);
       },
       [](const Solid& s, auto&, Language l) {
         Lines lines;
         for (const Measure& m : s.measures)
           lines.push_back(sayIn(l, Msg::MeasureLength,
                                 {l == Language::Japanese ? m.ja : m.en, lengthText(m.value)}));
         return lines;
       }},
      {"profile", [](const Solid& s, auto&) { return profileJson(s.profile); }, nullptr},
      {"cut",
       [](const Solid& s, const MeasuresAsked& a) {
         // With no cut asked for the value is an empty string, and measuresJson then leaves the
         // "cut" key out altogether.
         if (a.cut == Asked::Axis) return axisJson(s.profile);
         return a.cut == Asked::Across ? cutJson(cutAcross(s.profile, a.height)) : std::string();
       },
       [](const Solid& s, const MeasuresAsked& a, Language l) {
         if (a.cut == Asked::Axis) return Lines{axisText(s.profile, l)};
         if (a.cut == Asked::None) return Lines{};
         return Lines{sayIn(l, Msg::CutAcrossAt,
                            {lengthText(a.height), cutText(cutAcross(s.profile, a.height), l)})};
       }},
      {"lengths", [](const Solid& s, auto&) { return lengthsJson(measuresOf(s)); },
       [](const Solid& s, auto&, Language l) { return lengthsLines(measuresOf(s), l); }},
      {"volume", [](const Solid& s, auto&) { return workingJson(measuresOf(s).volume, true); },
       [](const Solid& s, auto&, Language l) {
         return workingLines(measuresOf(s).volume, true, l);
       }},
      {"surface_area",
       [](const Solid& s, auto&) { return workingJson(measuresOf(s).surfaceArea, false); },
       [](const Solid& s, auto&, Language l) {
         return workingLines(measuresOf(s).surfaceArea, false, l);
       }},
      {"net", [](const Solid& s, auto&) { return netJson(netOf(s)); },
       [](const Solid& s, auto&, Language l) { return netLines(netOf(s), l); }},
  };
  return kItems;
}

// An empty value means the row has nothing to tell, so its key is dropped. A row that wants to
// show emptiness must return JSON text for it, such as "[]".
std::string measuresJson(const Solid& s, const MeasuresAsked& asked) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const MeasuresItem& item : measuresItems()) {
    std::string value = item.json ? item.json(s, asked) : std::string();
    if (!value.empty()) fields.push_back({item.key, value});
  }
  return jsonObject(fields);
}

std::string measuresLines(const Solid& s, const MeasuresAsked& asked, Language l) {
  std::string out;
  for (const MeasuresItem& item : measuresItems())
    if (item.lines)
      for (const std::string& line : item.lines(s, asked, l)) out += line + "\n";
  return out;
}

// A number for which solidOf finds no solid is skipped without a word. The empty line goes in
// front of a figure, and only if something has been written before it, so neither the first figure
// told nor the last has a stray one: figures 1 and 2 give lines, empty line, lines.
std::string measuresReport(const std::vector<int>& figures, const MeasuresAsked& asked, bool json,
                           Language l) {
  std::string out;
  for (int n : figures) {
    const Solid* s = solidOf(n);
    if (!s) continue;
    if (json)
      out += measuresJson(*s, asked) + "\n";
    else
      out += (out.empty() ? "" : "\n") + measuresLines(*s, asked, l);
  }
  return out;
}

}  // namespace kt
