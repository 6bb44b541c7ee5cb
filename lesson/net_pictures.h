// A solid's net as a picture, to scale (kNetPxPerCm pixels to the centimetre): each face that
// meets another on the solid touches it in the picture where its edge is as long as the
// other's (a base on the rectangle's side or on the sector's arc), every piece labelled with
// the lengths and the angle that make it. A solid with no net is a picture saying why.
#pragma once

#include <string>
#include <vector>

#include "files/picture.h"
#include "lesson/nets.h"
#include "lesson/section_views.h"
#include "sys/language.h"

namespace kt {

constexpr int kNetPxPerCm = 10;

// Where a piece lies in the picture, in pixels: a rectangle by its top left corner, a circle
// or ring by its centre, a sector by its centre (the apex), opening downwards.
struct PlacedPiece {
  const NetPiece* piece;
  double x, y;
};

// A sector's workings, written under it: how its radius, angle and arcs are found.
struct NetNote {
  std::vector<std::string> lines;
  double x, y;  // the first line's top left
};

struct NetLayout {
  std::vector<PlacedPiece> pieces;  // each copy of a piece that comes twice on its own
  std::vector<NetNote> notes;
  int w = 0, h = 0;
};

// `net` must outlive the layout.
NetLayout netLayout(const Net& net, Language l);

Picture netPicture(const Solid& s, Fill fill, Language l);

// The colours: the sides, the bases, a hole's side; the outlines and the labels.
constexpr ColorIndex kNetSideColour = 5, kNetBaseColour = 4, kNetHoleColour = 6;
constexpr ColorIndex kNetLineColour = 15;

}  // namespace kt
