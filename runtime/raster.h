// The rasteriser: what the drawing operations make of the values passed. All of it writes
// through Framebuffer::plot, which clips, so any value is safe.
#pragma once

#include "runtime/framebuffer.h"
#include "runtime/types.h"

namespace kt::raster {

// Both end points are drawn. Each pixel is written once, so exclusive-or twice restores.
void line(Framebuffer& fb, Point a, Point b, ColorIndex c, DrawMode mode);
// The outline of the rectangle with opposite corners a and b, each pixel once.
void box(Framebuffer& fb, Point a, Point b, ColorIndex c, DrawMode mode);
// Horizontal half-axis rx, vertical ry. whole: the full ellipse; otherwise the arc from
// start to end (fractions of a turn, counter-clockwise from 3 o'clock).
void ellipse(Framebuffer& fb, Point centre, double rx, double ry, bool whole, double start,
             double end, ColorIndex c);
// A text's glyphs, top left at `at`, each glyph pixel an sx by sy block; set pixels only.
void text(Framebuffer& fb, Point at, const Sjis& s, double sx, double sy, ColorIndex c);

// Nearest whole pixel; values far off the screen are pinned where they still lie off it.
int pixel(double v);

}  // namespace kt::raster
