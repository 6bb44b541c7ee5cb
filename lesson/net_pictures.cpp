/*
 * Draws a solid's net as a picture in palette colours, with its lengths and angles written on it.
 * netPicture gets the net, netLayout groups and places its pieces and sizes the picture, and
 * drawPiece then paints each one on a Canvas. A piece is placed by its top left corner if a
 * rectangle, its centre if a circle or ring, and its apex if a sector; boxOf, netLayout and
 * drawPiece all rely on this and have to change together. Placed pieces point into the Net, which
 * must outlive the layout. A net without pieces gives a picture of the reason instead.
 */
#include "lesson/net_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "runtime/glyphs.h"
#include "runtime/sjis.h"
#include "sys/messages.h"
#include "sys/utf8.h"

namespace kt {

namespace {

using PieceShape = NetPiece::Shape;

// Pixels to a centimetre. Pieces are measured in centimetres and placed in pixels, so every length
// of a piece is multiplied by this before it meets a position.
constexpr double kK = kNetPxPerCm;
constexpr int kMargin = 70, kGap = 60, kTitleH = 40;

// Sides have an edge that a base may close; the shapes left, circle and ring, are the bases. Both
// the grouping and the colours go by this.
bool isSide(const NetPiece& p) {
  return p.shape == PieceShape::Rectangle || p.shape == PieceShape::Sector ||
         p.shape == PieceShape::AnnulusSector;
}

// How far a piece reaches from where it is placed: left, top, right, bottom, in pixels.
struct Box {
  double x0, y0, x1, y1;
};

// A sector's polar angle at a direction, counter-clockwise from the right with y up, is
// within half its angle of straight down.
bool inAngle(const NetPiece& p, double dx, double dyUp) {
  // Straight down is -90° from atan2, so taking off 270 gives -360, which the loops bring back to
  // 0. The small slack keeps points exactly on an edge inside. At the apex itself atan2(0, 0) is
  // 0, which counts as pointing right, so it is inside only from 180° up; drawPiece plots that
  // pixel separately.
  double a = std::atan2(dyUp, dx) * 180 / M_PI - 270;
  while (a < -180) a += 360;
  while (a > 180) a -= 360;
  return std::fabs(a) <= p.angle / 2 + 1e-9;
}

// The box is relative to the point by which the piece is placed, with y growing downwards.
Box boxOf(const NetPiece& p) {
  const double r = p.radius * kK;
  switch (p.shape) {
    case PieceShape::Rectangle:
      return {0, 0, p.width * kK, p.height * kK};
    case PieceShape::Circle:
    case PieceShape::Ring:
      return {-r, -r, r, r};
    default:
      break;
  }
  // Starting from zeros keeps the apex in the box. The arcs are then sampled in 720 steps, which
  // also finds the reach of a sector wider than 180°, whose edges rise above its apex. The sine is
  // negated because angles are taken with y up.
  Box b{0, 0, 0, 0};
  for (int i = 0; i <= 720; ++i) {
    const double a = (270 - p.angle / 2 + p.angle * i / 720) * M_PI / 180;
    for (double rad : {r, p.inner * kK}) {
      b.x0 = std::min(b.x0, rad * std::cos(a)), b.x1 = std::max(b.x1, rad * std::cos(a));
      b.y0 = std::min(b.y0, -rad * std::sin(a)), b.y1 = std::max(b.y1, -rad * std::sin(a));
    }
  }
  return b;
}

// The length of the edge a base would close: a rectangle's width, a sector's arc.
bool closes(const NetPiece& base, double edge) {
  // Compares the circumference with the edge: a base of radius 3 closes an edge of 6π. A ring is
  // measured by its outer radius. The tolerance is for rounding, as the two lengths may be
  // computed by different steps.
  return std::fabs(2 * M_PI * base.radius - edge) < 1e-6;
}

int columnsWide(const std::string& utf8) {
  return textColumns(sj(utf8)) * 8;
}

// Only sectors have notes: drawPiece writes just their decimals on the figure, so the exact forms
// are given here. The first line carries the piece's name for all of them.
std::vector<std::string> noteLines(const NetPiece& p, Language l) {
  if (p.shape != PieceShape::Sector && p.shape != PieceShape::AnnulusSector) return {};
  const bool ja = l == Language::Japanese;
  std::vector<std::string> lines = {
      p.name.in(ja) + ": " + sayIn(l, Msg::NetLabelSlant, {p.radiusText, oneDecimal(p.radius)}),
      sayIn(l, Msg::NetLabelAngle, {p.angleText, oneDecimal(p.angle)}),
      sayIn(l, Msg::NetLabelArc, {p.arcText, oneDecimal(p.arc)})};
  if (p.shape == PieceShape::AnnulusSector) {
    lines.push_back(sayIn(l, Msg::NetLabelInnerSlant, {p.innerText, oneDecimal(p.inner)}));
    lines.push_back(sayIn(l, Msg::NetLabelInnerArc, {p.innerArcText, oneDecimal(p.innerArc)}));
  }
  return lines;
}

// Used both to reserve the height for notes in netLayout and to space them in netPicture; the two
// must agree or the last lines would leave the picture.
constexpr int kLineH = 22;

}  // namespace

// A piece with a count of 2 enters its list twice, as the same pointer, so each copy can be placed
// in its own spot.
NetLayout netLayout(const Net& net, Language l) {
  std::vector<const NetPiece*> sides, bases;
  for (const NetPiece& p : net.pieces)
    for (int i = 0; i < p.count; ++i) (isSide(p) ? sides : bases).push_back(&p);
  NetLayout out;
  // Each side with the bases that close it, a group; bases left over stand alone.
  std::vector<std::vector<PlacedPiece>> groups;
  // Hands out the first base that fits the edge and removes it, so that no copy is placed twice;
  // null when none fits.
  auto take = [&](double edge) -> const NetPiece* {
    for (auto it = bases.begin(); it != bases.end(); ++it)
      if (closes(**it, edge)) {
        const NetPiece* b = *it;
        bases.erase(it);
        return b;
      }
    return nullptr;
  };
  for (const NetPiece* s : sides) {
    // The side comes first in its group, at the origin, and its bases are placed relative to it.
    // The notes below are made from g[0] and depend on this order.
    std::vector<PlacedPiece> g = {{s, 0, 0}};
    if (s->shape == PieceShape::Rectangle) {
      const double w = s->width * kK, h = s->height * kK;
      // The first base sits on the top edge and a second under the bottom edge, each centred on
      // the width and touching it. With radius 3 and height 5 the centres are 3 cm above the top
      // and 8 cm below it.
      if (const NetPiece* b = take(s->width)) g.push_back({b, w / 2, -b->radius * kK});
      if (const NetPiece* b = take(s->width)) g.push_back({b, w / 2, h + b->radius * kK});
    } else {
      // Below the arc, touching it at its lowest point; a frustum's top inside, on the inner arc.
      if (const NetPiece* b = take(s->arc)) g.push_back({b, 0, (s->radius + b->radius) * kK});
      // The centre lies one radius short of the inner arc, so the circle touches the arc from
      // within: inner 4 and radius 1 put it 3 cm below the apex, its lowest point at 4.
      if (s->shape == PieceShape::AnnulusSector)
        if (const NetPiece* b = take(s->innerArc)) g.push_back({b, 0, (s->inner - b->radius) * kK});
    }
    groups.push_back(g);
  }
  for (const NetPiece* b : bases) groups.push_back({{b, 0, 0}});
  // Side by side, each group's top at the same height below the title, a sector's workings
  // under it.
  double x = kMargin, bottom = 0;
  for (auto& g : groups) {
    // Starts inside out, so that the first piece's box replaces all four values.
    Box all{1e9, 1e9, -1e9, -1e9};
    for (const PlacedPiece& p : g) {
      const Box b = boxOf(*p.piece);
      all = {std::min(all.x0, p.x + b.x0), std::min(all.y0, p.y + b.y0),
             std::max(all.x1, p.x + b.x1), std::max(all.y1, p.y + b.y1)};
    }
    const std::vector<std::string> lines = noteLines(*g[0].piece, l);
    double noteW = 0;
    for (const std::string& line : lines) noteW = std::max(noteW, double(columnsWide(line)));
    // A column is as wide as its pieces or its notes, whichever is wider, so that neighbouring
    // notes do not run into each other.
    const double w = std::max(all.x1 - all.x0, noteW);
    // Centres the pieces in the column and takes off their reach to the left. Pieces from -50 to
    // 50 in a column 160 wide at x 70 get dx = 70 + 30 + 50 = 150, and so span 100 to 200.
    const double dx = x + (w - (all.x1 - all.x0)) / 2 - all.x0, dy = kTitleH + kMargin - all.y0;
    for (PlacedPiece& p : g)
      out.pieces.push_back({p.piece, std::round(p.x + dx), std::round(p.y + dy)});
    const double noteTop = all.y1 - all.y0 + kTitleH + kMargin + 16;
    if (!lines.empty()) out.notes.push_back({lines, std::round(x), std::round(noteTop)});
    x += w + kGap;
    bottom = std::max(bottom, noteTop + kLineH * static_cast<double>(lines.size()));
  }
  // x already stands one gap beyond the last group, so the gap is taken back before the margin is
  // added. The width has a floor of 480, which also holds when there are no groups.
  out.w = std::max(480, static_cast<int>(std::ceil(x - kGap + kMargin)));
  out.h = static_cast<int>(std::ceil(bottom + kMargin));
  return out;
}

namespace {

// Pixels start at index 0, the same value that clears the box behind a text. Drawing later covers
// drawing earlier, so the order of calls decides what is seen.
class Canvas {
 public:
  Canvas(int w, int h) : p_{w, h, std::vector<ColorIndex>(pixelCount(w, h))} {}
  Picture& picture() { return p_; }

  // Points outside the picture are dropped, so the other methods need not clip what they draw.
  void plot(int x, int y, ColorIndex c) {
    if (x >= 0 && y >= 0 && x < p_.w && y < p_.h) p_.px[pixelIndex(x, y, p_.w)] = c;
  }
  void line(double x0, double y0, double x1, double y1, ColorIndex c, bool dotted = false) {
    // One step more than the longer side leaves no gaps, and keeps n at 1 for a line of no length,
    // which would otherwise divide by zero. Dotted lines draw three steps and skip three.
    const int n = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= n; ++i)
      if (!dotted || i % 6 < 3)
        plot(static_cast<int>(std::lround(x0 + (x1 - x0) * i / n)),
             static_cast<int>(std::lround(y0 + (y1 - y0) * i / n)), c);
  }
  // A region's pixels: all of them, or on paper its edge and every fourth diagonal.
  void region(Box b, Fill fill, ColorIndex c, const std::function<bool(double, double)>& inside) {
    // Goes a pixel beyond the box on each side, so that rounding loses no edge.
    for (int y = static_cast<int>(std::floor(b.y0)) - 1; y <= b.y1 + 1; ++y)
      for (int x = static_cast<int>(std::floor(b.x0)) - 1; x <= b.x1 + 1; ++x) {
        if (!inside(x, y)) continue;
        // An edge pixel is an inside one with at least one of its four neighbours outside. The
        // remaining pixels on paper are set to 0, not left alone, so a piece hides what lies under
        // it with either fill.
        const bool edge =
            !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
        plot(x, y, edge ? kNetLineColour : (fill == Fill::Solid || (x + y) % 4 == 0) ? c : 0);
      }
  }
  static int widthOf(const std::string& utf8) { return textColumns(sj(utf8)) * 8; }
  // A text on a clear box, so that it reads over any fill; centred on x where asked.
  void text(double x, double y, const std::string& utf8, bool centred = false) {
    const Sjis s = sj(utf8);
    const int w = textColumns(s) * 8;
    int left = static_cast<int>(std::lround(centred ? x - w / 2.0 : x)),
        top = static_cast<int>(std::lround(y));
    // Keeps the text 2 pixels from the sides. The inner max stops the upper limit from falling
    // below the lower one, which std::clamp does not allow; a text wider than the picture then
    // starts at 2 and is cut off at the right.
    left = std::clamp(left, 2, std::max(2, p_.w - w - 2));
    // Clears 20 rows, the 16 of the glyphs and 2 above and below. This wipes out lines and fills
    // as well, so texts have to come after them.
    for (int yy = top - 2; yy < top + 18; ++yy)
      for (int xx = left - 3; xx < left + w + 3; ++xx) plot(xx, yy, 0);
    int cx = left;
    for (std::size_t i = 0; i < s.size();) {
      // A character is one or two bytes long, and both i and the glyph lookup go by that. The
      // casts matter where char is signed, since lead bytes lie above 127.
      const std::size_t n = charBytes(s, i);
      const auto b0 = static_cast<std::uint8_t>(s[i]);
      const GlyphRef g =
          n == 2 ? glyphDouble(b0, static_cast<std::uint8_t>(s[i + 1])) : glyphSingle(b0);
      for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
          if (g.at(gx, gy)) plot(cx + gx, top + gy, kNetLineColour);
      cx += g.width;
      i += n;
    }
  }

 private:
  Picture p_;
};

ColorIndex colourOf(const NetPiece& p) {
  if (!isSide(p)) return kNetBaseColour;
  // A hole's side is recognised by the word "hole" in its English name, whatever language is
  // drawn, so changing that name changes the colour.
  return p.name.en.find("hole") != std::string::npos ? kNetHoleColour : kNetSideColour;
}

std::string dec(double v) {
  return oneDecimal(v);
}

void drawPiece(Canvas& c, const PlacedPiece& at, Fill fill, Language l) {
  const NetPiece& p = *at.piece;
  const bool ja = l == Language::Japanese;
  const double x = at.x, y = at.y, r = p.radius * kK, ri = p.inner * kK;
  const Box b = boxOf(p);
  // The same box moved to the piece's place in the picture, as region works in picture
  // coordinates.
  const Box box{x + b.x0, y + b.y0, x + b.x1, y + b.y1};
  const ColorIndex colour = colourOf(p);
  switch (p.shape) {
    case PieceShape::Rectangle: {
      const double w = p.width * kK, h = p.height * kK;
      c.region(box, fill, colour, [&](double px, double py) {
        return px >= x && px <= x + w && py >= y && py <= y + h;
      });
      c.text(x + 8, y + 6, p.name.in(ja));
      c.text(x + w / 2, y + h - 24, sayIn(l, Msg::NetLabelWidth, {p.widthText, dec(p.width)}),
             true);
      const std::string tall = sayIn(l, Msg::NetLabelHeight, {lengthText(p.height)});
      c.text(x + w - Canvas::widthOf(tall) - 8, y + 6, tall);
      break;
    }
    case PieceShape::Circle:
    case PieceShape::Ring: {
      c.region(box, fill, colour, [&](double px, double py) {
        const double d = std::hypot(px - x, py - y);
        return d <= r && d >= ri;
      });
      // The outer radius runs to the right with its label above, a ring's inner one to the left
      // with its label below, which keeps the two apart.
      c.line(x, y, x + r, y, kNetLineColour);
      c.text(x + r / 2, y - 22, sayIn(l, Msg::NetLabelRadius, {p.radiusText}), true);
      if (p.shape == PieceShape::Ring) {
        c.line(x, y, x - ri, y, kNetLineColour);
        c.text(x - ri / 2, y + 6, sayIn(l, Msg::NetLabelRadius, {p.innerText}), true);
      }
      c.text(x, y + (p.shape == PieceShape::Ring ? ri + 4 : 8), p.name.in(ja), true);
      break;
    }
    case PieceShape::Sector:
    case PieceShape::AnnulusSector: {
      // y - py turns the picture's downward y into the upward one inAngle expects.
      c.region(box, fill, colour, [&](double px, double py) {
        const double d = std::hypot(px - x, py - y);
        return d <= r && d >= ri && inAngle(p, px - x, y - py);
      });
      // Half the angle in radians. At 30° the left edge's direction is (-0.5, 0.87), down and to
      // the left; the right edge has the same with x negated.
      const double half = p.angle / 2 * M_PI / 180;
      // The edges' directions from the apex, on the left and the right of straight down.
      const double lx = -std::sin(half), ly = std::cos(half);
      if (ri > 0) {
        // The small cone's sector, cut away: its edges dotted, back to the apex.
        c.line(x, y, x + lx * ri, y + ly * ri, kNetLineColour, true);
        c.line(x, y, x - lx * ri, y + ly * ri, kNetLineColour, true);
      }
      // The angle at the apex, a small arc.
      for (int i = 0; i <= 60; ++i) {
        const double a = (270 - p.angle / 2 + p.angle * i / 60) * M_PI / 180;
        c.plot(static_cast<int>(std::lround(x + 14 * std::cos(a))),
               static_cast<int>(std::lround(y - 14 * std::sin(a))), kNetLineColour);
      }
      // The place was rounded to whole pixels in netLayout, so the casts lose nothing.
      c.plot(static_cast<int>(x), static_cast<int>(y), kNetLineColour);
      // A length along an edge, beside its middle, outside the sector: the left edge's
      // outward side is (-cos, -sin) of half the angle, the right edge's its mirror image.
      auto along = [&](double side, double length, double cm) {
        const std::string label = dec(cm) + " cm";
        const double nx = -side * std::cos(half), ny = -std::sin(half);
        // How far to push the label's centre out to clear the edge: about half its width where the
        // push is sideways, about half its height where it is upwards, and 4 pixels more. The -8
        // at the call turns the centre into the top of a 16-pixel line.
        const double reach = std::fabs(nx) * Canvas::widthOf(label) / 2 + std::fabs(ny) * 10 + 4;
        c.text(x + side * lx * length / 2 + nx * reach, y + ly * length / 2 + ny * reach - 8, label,
               true);
      };
      along(1, r, p.radius);
      // Inside beside the apex; above it where a frustum's top lies in the hollow.
      c.text(x, ri > 0 ? y - 28 : y + 22, dec(p.angle) + "°", true);
      c.text(x, y + r - 30, dec(p.arc) + " cm", true);
      if (ri > 0) {
        // The inner length goes on the right edge, as the left one already carries the full
        // length.
        along(-1, ri, p.inner);
        c.text(x, y + ri + 6, dec(p.innerArc) + " cm", true);
      }
      // The name sits midway between the arcs, or a little over halfway down a full sector.
      c.text(x, y + (ri > 0 ? (ri + r) / 2 : r * 0.55) - 8, p.name.in(ja), true);
      break;
    }
  }
}

}  // namespace

Picture netPicture(const Solid& s, Fill fill, Language l) {
  const Net net = netOf(s);
  const std::string name = l == Language::Japanese ? s.nameJa : s.nameEn;
  const std::string title =
      sayIn(l, Msg::NetPictureTitle, {std::to_string(s.figure), name, std::to_string(kNetPxPerCm)});
  if (net.pieces.empty()) {
    // The reason, wrapped at about seventy columns.
    const std::string why = net.why.in(l == Language::Japanese);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < why.size();) {
      // Steps by whole UTF-8 characters, so that none is split between lines.
      const std::size_t n = utf8Bytes(static_cast<unsigned char>(why[i]));
      line += why.substr(i, n);
      i += n;
      // 560 pixels are 70 columns of 8. Past that, the line breaks after the next space or
      // character of several bytes, so an English word is kept whole and the line may run over by
      // the rest of it.
      if (Canvas::widthOf(line) >= 560 && (n > 1 || why[i - 1] == ' '))
        lines.push_back(line), line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    // The height counts 24 pixels for each line of the reason, the same step at which the lines
    // are drawn.
    Canvas c(640, kTitleH + kMargin + 24 * static_cast<int>(lines.size()) + kMargin);
    c.text(16, 12, title);
    c.text(16, kTitleH + 8, sayIn(l, Msg::NetPictureNone));
    for (std::size_t i = 0; i < lines.size(); ++i)
      c.text(32, kTitleH + 40 + 24 * static_cast<double>(i), lines[i]);
    return c.picture();
  }
  const NetLayout layout = netLayout(net, l);
  Canvas c(layout.w, layout.h);
  c.text(16, 12, title);
  // Notes are drawn after all the pieces, so no fill can cover them.
  for (const PlacedPiece& p : layout.pieces) drawPiece(c, p, fill, l);
  for (const NetNote& n : layout.notes)
    for (std::size_t i = 0; i < n.lines.size(); ++i)
      c.text(n.x, n.y + kLineH * static_cast<double>(i), n.lines[i]);
  return c.picture();
}

}  // namespace kt
