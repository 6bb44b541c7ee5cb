/*
 * Builds what a worksheet's page of nets says of one solid, in the page's language. netSheetOf
 * takes the solid's measures and its net, then fills the picture, the lengths given, the questions
 * and the answers in that order, while worked() sets out an area or a volume as lines of working.
 * Questions and answers are numbered in two separate passes over one counter, so both passes must
 * test the same conditions in the same order, or answer (2) would no longer belong to question
 * (2).
 */
#include "lesson/net_sheet.h"

#include <cstdio>

#include "lesson/net_pictures.h"

namespace kt {

namespace {

// Japanese pages write ≒ for "about", as the textbooks do.
std::string about(double v, bool ja) {
  return (ja ? " ≒ " : " ≈ ") + oneDecimal(v);
}

// A text with a root or a fraction is followed by its value to two decimals, as in 6√5 ≈ 13.42;
// without either it stands alone.
std::string lengthValue(const DerivedLength& d, bool ja) {
  const std::string t = d.value.text();
  if (t.find("√") == std::string::npos && t.find('/') == std::string::npos) return t;
  char dec[32];
  std::snprintf(dec, sizeof dec, "%.2f", d.value.value());
  return t + (ja ? " ≒ " : " ≈ ") + dec;
}

std::string indent(bool ja) {
  return ja ? "　　" : "    ";
}

// The Japanese name is tested whatever the page's language. It is a search within the name, so
// 穴の側面 counts as a side too.
bool isSide(const WorkingPart& p) {
  return p.name.ja.find("側面") != std::string::npos;
}

// The total's parts by name, each part's working, then the total with its parts added and
// taken away; one part: its formula and value on one line.
std::vector<std::string> worked(const std::string& what, const std::vector<WorkingPart>& parts,
                                const Exact& total, const char* unit, bool ja) {
  const std::string end = total.text() + about(total.value(), ja) + " " + unit;
  if (parts.size() == 1) return {what + " = " + parts[0].formula + " = " + end};
  std::string names, sum;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const WorkingPart& p = parts[i];
    // A leading plus is left out and a leading minus is written close; later signs are spaced.
    // Values 80π and 20π with signs + and - give "80π - 20π".
    const std::string sign = i == 0 ? (p.sign > 0 ? "" : "-") : p.sign > 0 ? " + " : " - ";
    const std::string v = p.value.text();
    names += sign + p.name.in(ja);
    // A space in the text means more than one term: without brackets, a minus before it would seem
    // to take away the first term only.
    sum += sign + (v.find(' ') != std::string::npos ? "(" + v + ")" : v);
  }
  std::vector<std::string> out = {what + " = " + names};
  for (const WorkingPart& p : parts)
    out.push_back(indent(ja) + p.name.in(ja) + " = " + p.formula + " = " + p.value.text());
  // The sum is left out when it reads the same as the total, which would otherwise appear twice in
  // the line.
  out.push_back(indent(ja) + what + " = " + (sum == total.text() ? "" : sum + " = ") + end);
  return out;
}

}  // namespace

WorksheetFigure::Nets netSheetOf(const Solid& s, Language l) {
  const bool ja = l == Language::Japanese;
  auto tr = [&](const char* j, const char* e) { return std::string(ja ? j : e); };
  WorksheetFigure::Nets n;
  const SolidMeasures m = measuresOf(s);
  const Net net = netOf(s);
  if (!net.pieces.empty()) n.net = netPicture(s, Fill::Hatched, l);

  std::string given = (ja ? s.nameJa : s.nameEn) + std::string(": ");
  for (std::size_t i = 0; i < s.measures.size(); ++i)
    given += (i ? tr("、", ", ") : "") + (ja ? s.measures[i].ja : s.measures[i].en) + " " +
             lengthText(s.measures[i].value) + " cm";
  n.given.push_back(given);
  // The lengths worked out for the pupil, on one line.
  std::string found;
  for (const DerivedLength& d : m.lengths)
    found +=
        (found.empty() ? "" : tr("、", ", ")) + d.name.in(ja) + " " + lengthValue(d, ja) + " cm";
  if (!found.empty()) n.given.push_back(found);

  // Points into net.pieces, so net must stay alive and unchanged until the answers are written.
  // Null means there is no angle to ask for.
  const NetPiece* sector = nullptr;
  for (const NetPiece& p : net.pieces)
    if (p.shape == NetPiece::Shape::Sector || p.shape == NetPiece::Shape::AnnulusSector)
      sector = &p;
  std::vector<WorkingPart> sides;
  Exact sideTotal;
  // A part's value is held without its sign, so a part taken away has to be negated before it is
  // added.
  for (const WorkingPart& p : m.surfaceArea.parts)
    if (isSide(p)) sides.push_back(p), sideTotal = sideTotal + (p.sign > 0 ? p.value : -p.value);
  // A solid with a hole has two sides; its whole surface is asked instead.
  const bool askSide = !m.volume.advanced && s.figure <= 4 && !sides.empty();

  int q = 0;
  // Each call uses up a number, so only a line that starts a question or an answer may call it;
  // hints and further working are pushed without one.
  auto number = [&] { return "(" + std::to_string(++q) + ") "; };
  auto ask = [&](const std::string& what) { n.asked.push_back(number() + what); };
  if (sector)
    ask(tr("展開図で、側面のおうぎ形の中心角を求めなさい。",
           "The central angle of the sector in its net."));
  if (askSide)
    ask(tr("側面積を求めなさい。", "The area of its side."));
  else if (!m.surfaceArea.advanced)
    ask(tr("表面積を求めなさい。", "Its surface area."));
  if (m.volume.advanced) {
    ask(tr("体積を求めなさい（発展）。", "Its volume (beyond the first year)."));
    n.asked.push_back(indent(ja) + m.volume.rule.in(ja));
    // Where the half-disc's centroid lies is beyond the page's rules: it is given.
    if (s.figure == 10)
      n.asked.push_back(indent(ja) +
                        tr("半円の重心は、直径から ", "The half-disc's centroid lies ") + "4 × " +
                        lengthText(s.measure("circle_radius")) + " / (3π) cm" +
                        tr(" 離れたところにある。", " from its diameter."));
  } else {
    ask(tr("体積を求めなさい。", "Its volume."));
  }
  if (net.pieces.empty())
    n.asked.push_back(indent(ja) + tr("この立体の展開図はかけません。その理由も答えなさい。",
                                      "It has no net: say why."));

  // Counting starts again so that the answers take the questions' numbers.
  q = 0;
  auto answer = [&](const std::string& line) { n.answer.push_back(number() + line); };
  if (sector)
    answer(tr("中心角 = ", "angle = ") + sector->angleText + about(sector->angle, ja) +
           tr("°（おうぎ形の弧の長さ = 底面の円周）",
              "° (the sector's arc = the base's circumference)"));
  std::vector<std::string> work;
  if (askSide)
    work = worked(tr("側面積", "side"), sides, sideTotal, "cm²", ja);
  else if (!m.surfaceArea.advanced)
    work =
        worked(tr("表面積", "surface area"), m.surfaceArea.parts, m.surfaceArea.total, "cm²", ja);
  std::vector<std::string> volume =
      worked(tr("体積", "volume"), m.volume.parts, m.volume.total, "cm³", ja);
  // Only the first line of each working is numbered; the rest were indented by worked(). An empty
  // `work`, when no area was asked, adds nothing and uses no number, so the volume keeps the
  // number it had as a question.
  for (const std::vector<std::string>* w : {&work, &volume})
    for (std::size_t i = 0; i < w->size(); ++i)
      if (i == 0)
        answer((*w)[0]);
      else
        n.answer.push_back((*w)[i]);
  if (net.pieces.empty()) n.answer.push_back(tr("展開図: ", "net: ") + net.why.in(ja));
  return n;
}

}  // namespace kt
