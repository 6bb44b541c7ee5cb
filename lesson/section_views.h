// The two cuts of a figure's solid as pictures, drawn from its true solid with the run-time's
// rasteriser in the program's colours: through the axis (the generating figure and its mirror
// image), and across the axis at a height (the cut on the screen's picture of the solid, and
// beside it its true shape with its radii named). Heights are in cm above the solid's lowest
// point; the true shapes are drawn at kCutPixelsPerCm.
#pragma once

#include "lesson/solids.h"
#include "program/figure_records.h"
#include "runtime/framebuffer.h"
#include "runtime/textplane.h"
#include "sys/language.h"

namespace kt {

constexpr double kCutPixelsPerCm = kScreenPixelsPerCm;

// Filled regions are solid on the screen and hatched on paper, where a solid fill would be a
// blot of ink.
enum class Fill { Solid, Hatched };

// The figure's colour for the cut through the axis; green for a cut across, apart from every
// colour the sweep leaves on the solid.
constexpr ColorIndex kThroughAxisColour = 11;
constexpr ColorIndex kAcrossColour = 4;
// The height of a cut on the solid: light yellow edged with the background, which stands out
// from the solid's magenta, white and cyan lines on the screen, in the safe colours and on
// paper (dark gold edged with white).
constexpr ColorIndex kCutLevelColour = 14;
// The true shape's radii, their names and leaders, and the axis seen end on at its centre.
constexpr ColorIndex kRadiusColour = 15;
constexpr ColorIndex kAxisEndColour = 2;

// The middle of the axis mark's line (its pixels 320 and 321): the cut through the axis lies
// symmetrically about it.
constexpr double kAxisLine = 321;

// How the names on a picture read: their language, and each glyph pixel a block of `scale`.
struct CutLabels {
  Language language = Language::Japanese;
  int scale = 2;
};

// The axis as the simulation screen shows it, alone in a text layer, to lay over a view.
TextPlane axisMarkPlane();

// The figure and its mirror image across the axis, as one filled shape where the figure
// stands on the axis and as two apart from it; lay axisMarkPlane() over it.
void drawThroughAxis(Framebuffer& fb, const Figure& f, Fill fill);

// The cut at a height as it lies on the screen's picture of the solid: the ellipse (a ring
// between two, each at its own flatness, where the figure stands apart from the axis), only
// its line at a height where the plane touches the solid, a dot at an apex. Nothing where the
// plane misses the solid.
void drawCutOnSolid(Framebuffer& fb, const Figure& f, double height, Fill fill);

// The height of a cut marked on the screen's picture of the solid without giving its shape
// away: a dashed level line across the whole solid and a little beyond.
void drawCutLevel(Framebuffer& fb, const Figure& f, double height);

// The rows above the true shape, and those below it, that its names take.
int labelRows(const CutLabels& labels);

// The cut's true shape, centred at `centre`, at kCutPixelsPerCm: a disc, a ring, a circle (a
// line) or a point, each radius drawn from the centre and named beside the shape, a leader from
// the name to the radius: the outer one in a row from `namesTop` down, a ring's inner one in a
// row ending at `namesBottom`. Nothing where the plane misses the solid.
void drawTrueShape(Framebuffer& fb, const Figure& f, double height, Point centre, float namesTop,
                   float namesBottom, Fill fill, const CutLabels& labels);

// The words that name a radius on the pictures: "半径 6 cm" and the like.
enum class RadiusName { Radius, Inner, Outer, Point };
std::string radiusName(RadiusName kind, double cm, Language l);

}  // namespace kt
