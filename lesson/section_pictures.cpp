/*
 * Draws the cuts of a solid on screen-sized framebuffers and copies the results into colour-index
 * pictures. Views that show the solid or its axial cut get the axis mark composed over them last.
 * The true shape is drawn in screen-high bands instead, since its panel can be taller than a
 * framebuffer. The picture across the axis joins both kinds side by side.
 */
#include "lesson/section_pictures.h"

#include <algorithm>
#include <cmath>

#include "lesson/sections.h"
#include "runtime/machine.h"

namespace kt {

namespace {

Picture withAxis(const Framebuffer& fb) {
  Picture p{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  composeIndexed(fb, axisMarkPlane(), p.px.data());
  return p;
}

// Copies the top left w by h pixels without clipping, so the caller must keep that block inside
// both pictures.
void place(Picture& into, const Picture& from, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) into.px[pixelIndex(x0 + x, y0 + y, into.w)] = from.at(x, y);
}

Framebuffer loaded(const Picture& screen) {
  Framebuffer fb;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) fb.plot(x, y, screen.at(x, y), DrawMode::Plain);
  return fb;
}

// The widest cut any of the ten solids has, in pixels from the axis.
int largestRadius() {
  double r = 0;
  for (const Solid& s : solids()) r = std::max(r, boundsOf(s.profile).outer);
  return static_cast<int>(std::ceil(r * kCutPixelsPerCm));
}

Picture panel(const Figure& f, double height, Fill fill, const CutLabels& labels, int h) {
  Picture p{kAcrossPanelW, h, std::vector<ColorIndex>(pixelCount(kAcrossPanelW, h))};
  const Point centre = trueShapeCentre(labels, h);
  // The panel may be taller than a screen: drawn a screen at a time, each further down.
  for (int top = 0; top < h; top += kScreenH) {
    Framebuffer part;
    // For h = 640 the second band has up = 400: the centre moves from y 320 to -80 and the name
    // limits to -400 and 240, so the bands join into one drawing.
    const float up = static_cast<float>(top);
    drawTrueShape(part, f, height, {centre.x, centre.y - up}, -up, static_cast<float>(h) - up, fill,
                  labels);
    Picture shown{kScreenW, kScreenH, {part.pixels().begin(), part.pixels().end()}};
    place(p, shown, 0, top, kAcrossPanelW, std::min(kScreenH, h - top));
  }
  return p;
}

}  // namespace

Point trueShapeCentre(const CutLabels&, int panelH) {
  return {kAcrossPanelW / 2.0f, std::round(panelH / 2.0f)};
}

Picture throughAxisPicture(const Figure& f, Fill fill) {
  Framebuffer fb;
  drawThroughAxis(fb, f, fill);
  return withAxis(fb);
}

Picture trueShapePicture(const Figure& f, double height, Fill fill, const CutLabels& labels) {
  // At label scale 1 each name row takes 30 pixels, so the height is 84 plus the largest diameter,
  // but at least kAcrossH.
  const int h = std::max(kAcrossH, 2 * labelRows(labels) + 2 * largestRadius() + 24);
  return panel(f, height, fill, labels, h);
}

Picture acrossPicture(const Figure& f, double height, const Picture& solid, Fill fill,
                      const CutLabels& labels) {
  Picture p{kAcrossW, kAcrossH, std::vector<ColorIndex>(kAcrossW * kAcrossH)};
  Framebuffer fb = loaded(solid);
  // The level goes on first, so that the cut's pixels replace it where they overlap.
  drawCutLevel(fb, f, height);
  drawCutOnSolid(fb, f, height, fill);
  place(p, withAxis(fb), 0, kAcrossSolidTop, kScreenW, kScreenH);
  place(p, panel(f, height, fill, labels, kAcrossH), kScreenW, 0, kAcrossPanelW, kAcrossH);
  return p;
}

Picture markedSolidPicture(const Figure& f, double height, const Picture& solid) {
  Framebuffer fb = loaded(solid);
  drawCutLevel(fb, f, height);
  return withAxis(fb);
}

}  // namespace kt
