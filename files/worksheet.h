// The worksheet a teacher prints: an A4 PDF whose first page asks for the solid each figure
// makes (a numbered box per figure, the figure with its axis and room to draw) and whose
// second page answers it (the same boxes with the finished solid). Where asked for, two more
// pages ask for the cuts of each solid and answer them, and more again its net, its angle,
// area and volume (files/worksheet_nets.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/output.h"
#include "files/picture.h"
#include "files/worksheet_views.h"
#include "runtime/palette.h"
#include "sys/language.h"

namespace kt {

struct WorksheetFigure {
  int number;
  Picture figure;  // the generating figure and its axis
  Picture solid;   // the finished solid
  // In the sheet's language: the solid's name, for the answers, and the lengths the question
  // gives ("底面の半径 6 cm"), for the pupil to draw and reckon with.
  std::string name;
  std::vector<std::string> measures;
  // The cuts' question and answer: the solid with the height of its cut across the axis
  // marked, the cut through the axis, and the true shape of the cut across.
  struct Cuts {
    Picture marked, throughAxis, across;
  };
  std::optional<Cuts> cuts;
  // The net's question and answer: the measures given and what is asked, the net drawn (none
  // for a solid without one) and the working, a line each.
  struct Nets {
    Picture net;
    std::vector<std::string> given, asked, answer;
  };
  std::optional<Nets> nets;
  // The 投影図 pages' question and answer.
  std::optional<SheetViews> views;
};

// A4 in points, and the boxes' place on both pages, for one to ten figures.
constexpr double kA4W = 595.276, kA4H = 841.89;
struct SheetBox {
  double x, y, w, h;
};
SheetBox worksheetBox(int index);

// Draws the PDF into FD; false with the reason. Cairo may crash where memory runs out: this
// runs in a process of its own (files/writer_process.h).
bool drawWorksheet(const std::vector<WorksheetFigure>& figures, const Palette& palette,
                   Language language, int fd, std::string& error);

// The worksheet into OUT, drawn in a process of its own.
bool writeWorksheet(const std::vector<WorksheetFigure>& figures, const Palette& palette,
                    Language language, Output& out, std::string& error);

}  // namespace kt
