// The two cuts of a figure's solid as pictures, drawn with the run-time's rasteriser in the
// program's colours: through the axis (the figure and its mirror image), and across the
// axis at a height (the cut as an ellipse on the solid, and beside it its true shape).
#pragma once

#include "program/figure_records.h"
#include "runtime/framebuffer.h"
#include "runtime/textplane.h"

namespace kt {

// Filled regions are solid on the screen and hatched on paper, where a solid fill would be a
// blot of ink.
enum class Fill { Solid, Hatched };

// The figure's colour for the cut through the axis; green for a cut across, apart from every
// colour the sweep leaves on the solid.
constexpr ColorIndex kThroughAxisColour = 11;
constexpr ColorIndex kAcrossColour = 4;
// The true shape's radii and their lengths, and the axis seen end on at its centre.
constexpr ColorIndex kRadiusColour = 15;
constexpr ColorIndex kAxisEndColour = 2;

// The axis as the simulation screen shows it, alone in a text layer, to lay over a view.
TextPlane axisMarkPlane();

// The figure and its mirror image across the axis, filled; lay axisMarkPlane() over it.
void drawThroughAxis(Framebuffer& fb, const Figure& f, Fill fill);

// The cut at a height as it lies on the solid: the ellipse (a ring between two where the
// figure stands apart from the axis) at the height's row, over what fb holds. Nothing where
// the solid has no material.
void drawCutOnSolid(Framebuffer& fb, const Figure& f, int height, Fill fill);

// The height of the cut across the axis marked on the solid without giving its shape away: a
// dashed level line a little wider than the solid there.
void drawCutLevel(Framebuffer& fb, const Figure& f, int height);

// The cut's true shape at the picture's own scale, centred at `centre`: a disc, or a ring,
// each radius drawn from the centre and labelled with its length in pixels. Nothing where the
// solid has no material. A shape larger than the screen is drawn in pieces: once for each
// screen, its centre shifted by the screen's offset.
void drawTrueShape(Framebuffer& fb, const Figure& f, int height, Point centre, Fill fill);

}  // namespace kt
