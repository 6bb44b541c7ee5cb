#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "files/worksheet_pages.h"

namespace kt {

namespace {

// What the pages say, in the sheet's language; Japanese as the textbooks word it.
struct Words {
  const char *nameQuestion, *drawQuestion, *answers, *answer;
  const char *front, *top, *radius, *height;
};

Words wordsFor(Language l) {
  if (l == Language::Japanese)
    return {"問題　次の投影図で表される立体の名前を答えなさい。",
            "問題　次の回転体の投影図（立面図と平面図）をかきなさい。",
            "解答（投影図）",
            "答え",
            "立面図",
            "平面図",
            "半径 ",
            "高さ "};
  return {"Name the solid each pair of views shows (the front view above the top view).",
          "Draw the front view and the top view of each solid.",
          "Answers (views)",
          "Answer",
          "front",
          "top",
          "radius ",
          "height "};
}

// Six boxes a page, in two columns, each tall enough for a front view above a top view.
constexpr double kMargin = 36, kTop = 96, kGap = 10;
constexpr int kColumns = 2, kRows = 3, kPerPage = kColumns * kRows;
// The labels' size: 3 mm.
constexpr double kLabelSize = 8.5;
constexpr double kPi = 3.14159265358979323846;

SheetBox boxAt(int index) {
  const double w = (kA4W - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
  const double h = (kA4H - kTop - kMargin - (kRows - 1) * kGap) / kRows;
  const int col = index % kColumns, row = index / kColumns;
  return {kMargin + col * (w + kGap), kTop + row * (h + kGap), w, h};
}

void colour(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

void dashes(cairo_t* cr, std::initializer_list<double> d) {
  std::vector<double> v(d);
  cairo_set_dash(cr, v.data(), static_cast<int>(v.size()), 0);
}

double textWidth(cairo_t* cr, double size, const std::string& s) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

void arrowHead(cairo_t* cr, double x, double y, double fromX, double fromY) {
  const double dx = fromX - x, dy = fromY - y, n = std::hypot(dx, dy);
  const double ux = dx / n, uy = dy / n;
  cairo_move_to(cr, x + 3 * ux - 1.5 * uy, y + 3 * uy + 1.5 * ux);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + 3 * ux + 1.5 * uy, y + 3 * uy - 1.5 * ux);
  cairo_stroke(cr);
}

// The views in the box (x, y, w, h), as large as fit, placed as the picture places them: the
// front view above, the top view below, the axis through both; the measures labelled when
// asked, in the colours the paper gives the picture's.
void drawViews(cairo_t* cr, const SheetViews& v, const Palette& palette, const Words& words,
               double x, double y, double w, double h, bool measures) {
  // Room beside the views for the widest label, the height's line before it.
  double side = 26;
  if (measures) {
    side = 14 + textWidth(cr, kLabelSize, words.height + v.heightLength);
    for (const SheetViews::Circle& c : v.top)
      side = std::max(side, 4 + textWidth(cr, kLabelSize, words.radius + c.length));
  }
  const double above = 6, between = 14, below = 6;
  const double k = std::min((w - 2 * side) / (2 * v.outer),
                            (h - above - between - below) / (v.height + 2 * v.outer));
  const double used = above + between + below + (v.height + 2 * v.outer) * k;
  const double ax = x + w / 2, top = y + (h - used) / 2 + above;
  const double base = top + v.height * k, centre = base + between + v.outer * k;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

  // The light lines between the views.
  colour(cr, palette[8]);
  cairo_set_line_width(cr, 0.3);
  dashes(cr, {1, 1.5});
  for (const SheetViews::Circle& c : v.top)
    for (int s : {-1, 1}) {
      cairo_move_to(cr, ax + s * c.radius * k, base + 2);
      cairo_line_to(cr, ax + s * c.radius * k, centre);
      cairo_stroke(cr);
    }

  // The axis and the top view's centre lines.
  colour(cr, palette[2]);
  cairo_set_line_width(cr, 0.35);
  dashes(cr, {6, 1.2, 1, 1.2});
  const double reach = v.outer * k + 5;
  for (auto [x0, y0, x1, y1] : {std::array<double, 4>{ax, top - 5, ax, base + 5},
                                std::array<double, 4>{ax - reach, centre, ax + reach, centre},
                                std::array<double, 4>{ax, centre - reach, ax, centre + reach}}) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
  }

  // The edges: hidden ones first and dashed, so that a seen one drawn over them wins.
  colour(cr, palette[15]);
  for (bool hidden : {true, false}) {
    cairo_set_line_width(cr, hidden ? 0.6 : 0.9);
    if (hidden)
      dashes(cr, {2.2, 1.3});
    else
      cairo_set_dash(cr, nullptr, 0, 0);
    for (const SheetViews::Line& l : v.front) {
      if (l.hidden != hidden || l.points.empty()) continue;
      cairo_move_to(cr, ax + l.points[0].first * k, base - l.points[0].second * k);
      for (const auto& [px, py] : l.points) cairo_line_to(cr, ax + px * k, base - py * k);
      cairo_stroke(cr);
    }
    for (const SheetViews::Circle& c : v.top) {
      if (c.hidden != hidden) continue;
      cairo_new_sub_path(cr);
      cairo_arc(cr, ax, centre, c.radius * k, 0, 2 * kPi);
      cairo_stroke(cr);
    }
  }
  cairo_set_dash(cr, nullptr, 0, 0);

  colour(cr, palette[7]);
  sheetText(cr, ax - v.outer * k - 26, (top + base) / 2 + 3, 7, words.front);
  sheetText(cr, ax - v.outer * k - 26, centre - 3, 7, words.top);

  if (measures) {
    colour(cr, palette[14]);
    cairo_set_line_width(cr, 0.4);
    // The height beside the front view.
    const double dx = ax + v.outer * k + 8;
    cairo_move_to(cr, dx, top);
    cairo_line_to(cr, dx, base);
    cairo_stroke(cr);
    arrowHead(cr, dx, top, dx, base);
    arrowHead(cr, dx, base, dx, top);
    const std::string height = words.height + v.heightLength;
    sheetText(cr, dx + 3, (top + base) / 2 + kLabelSize / 3, kLabelSize, height.c_str());
    // Each radius from the centre, labelled just outside the outermost circle.
    for (std::size_t i = 0; i < v.top.size(); ++i) {
      const double slope = (30 + 20 * static_cast<double>(i / 2)) * kPi / 180;
      const double ux = (i % 2 == 0 ? 1 : -1) * std::cos(slope), uy = std::sin(slope);
      const double r = v.top[i].radius * k, out = v.outer * k + 3;
      cairo_move_to(cr, ax, centre);
      cairo_line_to(cr, ax + r * ux, centre + r * uy);
      cairo_stroke(cr);
      arrowHead(cr, ax + r * ux, centre + r * uy, ax, centre);
      if (i > 0) {
        dashes(cr, {0.8, 0.8});
        cairo_move_to(cr, ax + r * ux, centre + r * uy);
        cairo_line_to(cr, ax + out * ux, centre + out * uy);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
      }
      const std::string label = words.radius + v.top[i].length;
      const double lw = textWidth(cr, kLabelSize, label);
      const double tx = ux > 0 ? ax + out * ux + 1 : ax + out * ux - 1 - lw;
      sheetText(cr, tx, centre + out * uy + kLabelSize, kLabelSize, label.c_str());
    }
  }
  cairo_restore(cr);
}

// The box, outlined, numbered in the order of the sheet, and on the answers the solid's name.
void box(cairo_t* cr, const SheetBox& b, int number, const std::string& name) {
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const std::string label = "(" + std::to_string(number) + ")";
  sheetText(cr, b.x + 5, b.y + 14, 11, label.c_str());
  // A long name is set smaller to keep within its box.
  const double room = b.w - 40, size = std::min(10.0, 10 * room / textWidth(cr, 10, name));
  if (!name.empty()) sheetText(cr, b.x + 34, b.y + 14, size, name.c_str());
}

// A light grid of 5 mm squares to draw on.
void grid(cairo_t* cr, double x, double y, double w, double h) {
  const double step = 72 / 25.4 * 5;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.78, 0.78, 0.78);
  cairo_set_line_width(cr, 0.3);
  const double cols = std::floor(w / step), rows = std::floor(h / step);
  const double x0 = x + (w - cols * step) / 2, y0 = y + (h - rows * step) / 2;
  for (int i = 0; i <= cols; ++i) {
    cairo_move_to(cr, x0 + i * step, y0);
    cairo_line_to(cr, x0 + i * step, y0 + rows * step);
  }
  for (int j = 0; j <= rows; ++j) {
    cairo_move_to(cr, x0, y0 + j * step);
    cairo_line_to(cr, x0 + cols * step, y0 + j * step);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The measures one after another, apart by 、 (or a comma), in lines no wider than `width`.
std::vector<std::string> wrapped(cairo_t* cr, const std::vector<std::string>& measures,
                                 double width, Language l) {
  const std::string apart = l == Language::Japanese ? "、" : ", ";
  std::vector<std::string> lines;
  for (const std::string& m : measures) {
    if (!lines.empty() && textWidth(cr, kLabelSize, lines.back() + apart + m) <= width)
      lines.back() += apart + m;
    else
      lines.push_back(m);
  }
  return lines;
}

enum class Kind { Name, Draw, Answer };

void pages(cairo_t* cr, const std::vector<const WorksheetFigure*>& figures, const Palette& palette,
           Language l, Kind kind) {
  const Words words = wordsFor(l);
  for (std::size_t first = 0; first < figures.size(); first += kPerPage) {
    sheetHeading(cr,
                 {kind == Kind::Name   ? words.nameQuestion
                  : kind == Kind::Draw ? words.drawQuestion
                                       : words.answers},
                 l);
    for (std::size_t i = first; i < figures.size() && i < first + kPerPage; ++i) {
      const WorksheetFigure& f = *figures[i];
      const SheetViews& v = *f.views;
      const SheetBox b = boxAt(static_cast<int>(i - first));
      box(cr, b, static_cast<int>(i) + 1, kind == Kind::Answer ? f.name : "");
      const double top = b.y + 20, h = b.h - 24;
      if (kind == Kind::Name) {
        drawViews(cr, v, palette, words, b.x + 4, top, b.w - 100, h, false);
        cairo_set_source_rgb(cr, 0, 0, 0);
        sheetText(cr, b.x + b.w - 92, b.y + b.h - 30, 10, words.answer);
        cairo_set_line_width(cr, 0.5);
        cairo_move_to(cr, b.x + b.w - 92, b.y + b.h - 12);
        cairo_line_to(cr, b.x + b.w - 8, b.y + b.h - 12);
        cairo_stroke(cr);
      } else if (kind == Kind::Draw) {
        // The solid on the left, room to draw on the right, its measures below both.
        const std::vector<std::string> lines = wrapped(cr, f.measures, b.w - 16, l);
        const double room = h - 12 * static_cast<double>(lines.size()) - 2, left = b.w * 0.4;
        const Rect r = sheetDrawingBounds(f.solid);
        const double scale = std::min(room / r.h, (left - 8) / r.w);
        sheetPlace(cr, f.solid, r, palette, b.x + 4, top, left, room, scale);
        grid(cr, b.x + left + 4, top, b.w - left - 10, room);
        cairo_set_source_rgb(cr, 0, 0, 0);
        double y = top + room + 10;
        for (const std::string& line : lines) {
          sheetText(cr, b.x + 8, y, kLabelSize, line.c_str());
          y += 12;
        }
      } else {
        drawViews(cr, v, palette, words, b.x + 4, top, b.w - 8, h, true);
      }
    }
    sheetShowPage(cr);
  }
}

}  // namespace

void projectionPages(cairo_t* cr, const std::vector<WorksheetFigure>& figures,
                     const Palette& palette, Language l) {
  std::vector<const WorksheetFigure*> with;
  for (const WorksheetFigure& f : figures)
    if (f.views) with.push_back(&f);
  for (Kind kind : {Kind::Name, Kind::Draw, Kind::Answer}) pages(cr, with, palette, l, kind);
}

}  // namespace kt
