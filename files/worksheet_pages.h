// What every page of the worksheet is drawn with, for the pages kept in files of their own.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "files/picture.h"
#include "files/worksheet.h"
#include "runtime/palette.h"
#include "sys/language.h"

namespace kt {

// A white page, its heading lines and the pupil's name line.
void sheetHeading(cairo_t* cr, std::initializer_list<const char*> lines, Language l);
void sheetText(cairo_t* cr, double x, double y, double size, const char* s);
// The part of the picture that holds a drawing, with a little room around.
Rect sheetDrawingBounds(const Picture& p);
// The picture's part `r` centred in the box (x, y, w, h) at `scale` points per pixel.
void sheetPlace(cairo_t* cr, const Picture& p, Rect r, const Palette& palette, double x, double y,
                double w, double h, double scale);
// The page put out, unless an allocation failed while drawing it.
void sheetShowPage(cairo_t* cr);

// The 投影図 pages: which solid the views show, and the views of a solid to draw, asked; and
// both answered.
void projectionPages(cairo_t* cr, const std::vector<WorksheetFigure>& figures,
                     const Palette& palette, Language l);

}  // namespace kt
