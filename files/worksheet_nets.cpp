/*
 * Sets out the worksheet's questions and answers on nets, areas and volumes, four full-width boxes
 * to a page. The figures that carry nets are gathered first, then taken in fours, each four drawn
 * twice: once as questions and once as answers. Both pages go through the same routine, which puts
 * a picture at the left of each box and text at the right. The text is wrapped and shrunk to its
 * room by measuring with the cairo context's current font, so the font size has to be set before
 * any measuring.
 */
#include "files/worksheet_nets.h"

#include <algorithm>
#include <string>

#include "sys/utf8.h"

namespace kt {

namespace {

const char* question(Language l) {
  return l == Language::Japanese
             ? "問題　次の立体について、示した長さを使って問いに答えなさい（円周率は π）。"
             : "Answer the questions on each solid from the lengths given (keep π as π).";
}
const char* answer(Language l) {
  return l == Language::Japanese ? "解答（展開図、表面積と体積）"
                                 : "Answers (nets, surface areas and volumes)";
}

constexpr double kMargin = 36, kTop = 96, kGap = 10;
constexpr int kPerPage = 4;

struct Box {
  double x, y, w, h;
};

// The height left by the margins and three gaps is shared by four: (841.89 - 96 - 36 - 30) / 4,
// about 170 points.
Box box(int i) {
  const double h = (kA4H - kTop - kMargin - (kPerPage - 1) * kGap) / kPerPage;
  return {kMargin, kTop + (i % kPerPage) * (h + kGap), kA4W - 2 * kMargin, h};
}

// Numbered in the order of the sheet, the figure's number beside.
void outlined(cairo_t* cr, const Box& b, int index, int number, Language l) {
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const std::string label = "(" + std::to_string(index) + ")  " +
                            (l == Language::Japanese ? "図形 " : "figure ") +
                            std::to_string(number);
  sheet::text(cr, b.x + 5, b.y + 14, 11, label.c_str());
}

double widthAt(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

// A line too wide for the room, broken after its last space or 、 that fits, or else between
// characters.
std::vector<std::string> wrapped(cairo_t* cr, const std::string& line, double w) {
  // Starts with one empty line, so out.back() is always valid and an empty input still gives a
  // blank line.
  std::vector<std::string> out = {""};
  std::size_t breakAt = std::string::npos;  // in out.back(), after its last space or 、
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t n = utf8Bytes(static_cast<unsigned char>(line[i]));
    const std::string c = line.substr(i, n);
    if (!out.back().empty() && widthAt(cr, out.back() + c) > w) {
      std::string tail;
      if (breakAt != std::string::npos)
        tail = out.back().substr(breakAt), out.back().resize(breakAt);
      // The carried-over tail starts a line indented by one full-width space. The old break offset
      // belonged to the line just closed, so it is cleared.
      out.push_back("　" + tail);
      breakAt = std::string::npos;
    }
    out.back() += c;
    if (c == " " || c == "、") breakAt = out.back().size();
    i += n;
  }
  return out;
}

// Lines as large as lets them fit the room below `top`, broken where they must be.
void lines(cairo_t* cr, const std::vector<std::string>& given, double x, double top, double w,
           double h) {
  // Tries sizes from 8.5 down in quarter points; 5.5 is taken whatever the height. In a room 156
  // points high, 14 lines at 8.5 need 154.7 and fit, while 15 need a smaller size.
  double size = 8.5;
  std::vector<std::string> ls;
  for (;; size -= 0.25) {
    // Wrapping depends on the size, so the lines are broken afresh at each one.
    cairo_set_font_size(cr, size);
    ls.clear();
    for (const std::string& l : given)
      for (const std::string& part : wrapped(cr, l, w)) ls.push_back(part);
    if (size <= 5.5 || static_cast<double>(ls.size()) * size * 1.3 <= h) break;
  }
  double y = top + size;
  for (const std::string& l : ls) {
    sheet::text(cr, x, y, size, l.c_str());
    y += size * 1.3;
  }
}

void netsPage(cairo_t* cr, const std::vector<const WorksheetFigure*>& figures, int first,
              const Palette& palette, bool answers, Language l) {
  sheet::heading(cr, {answers ? answer(l) : question(l)}, l);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const WorksheetFigure& f = *figures[i];
    const Box b = box(static_cast<int>(i));
    outlined(cr, b, first + static_cast<int>(i) + 1, f.number, l);
    const double pictureW = answers ? b.w * 0.42 : b.w * 0.3, inner = b.h - 24;
    // A solid with no net shows itself on the answers too.
    const Picture& p = answers && !f.nets->net.px.empty() ? f.nets->net : f.solid;
    sheet::placeDrawn(cr, p, palette, b.x + 4, b.y + 20, pictureW, inner);
    // A copy, so that adding to it leaves the figure's own measures as they were for the answers
    // page.
    std::vector<std::string> ls = f.nets->given;
    const auto& more = answers ? f.nets->answer : f.nets->asked;
    ls.insert(ls.end(), more.begin(), more.end());
    lines(cr, ls, b.x + pictureW + 12, b.y + 8, b.w - pictureW - 18, b.h - 14);
  }
  sheet::showPage(cr);
}

}  // namespace

void netsPages(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Palette& palette,
               Language l) {
  std::vector<const WorksheetFigure*> asked;
  for (const WorksheetFigure& f : figures)
    if (f.nets) asked.push_back(&f);
  // Each page of questions, then its answers, four figures at a time.
  for (std::size_t from = 0; from < asked.size(); from += kPerPage) {
    // The last group may be short: six figures give groups of four and two, the second numbered
    // from 5.
    const std::vector<const WorksheetFigure*> some(
        asked.begin() + static_cast<std::ptrdiff_t>(from),
        asked.begin() + static_cast<std::ptrdiff_t>(std::min(asked.size(), from + kPerPage)));
    netsPage(cr, some, static_cast<int>(from), palette, false, l);
    netsPage(cr, some, static_cast<int>(from), palette, true, l);
  }
}

}  // namespace kt
