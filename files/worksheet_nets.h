// The worksheet's pages of nets, areas and volumes: four figures a page, each with the
// solid, its measures and what is asked; then the same boxes with the net and the working.
// Drawn with the worksheet's own page machinery.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "files/worksheet.h"
#include "sys/language.h"

namespace kt {

void netsPages(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Palette& palette,
               Language l);

// From files/worksheet.cpp: a white page with its heading and the name line; a picture's
// drawn part in a box, pixels sharp; a text at a size; the page put out if drawn whole.
namespace sheet {
void heading(cairo_t* cr, std::initializer_list<const char*> lines, Language l);
void placeDrawn(cairo_t* cr, const Picture& p, const Palette& palette, double x, double y, double w,
                double h);
void text(cairo_t* cr, double x, double y, double size, const char* s);
void showPage(cairo_t* cr);
}  // namespace sheet

}  // namespace kt
