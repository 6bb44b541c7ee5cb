#include "lesson/section_pictures.h"

#include <algorithm>

#include "runtime/machine.h"

namespace kt {

namespace {

Picture withAxis(const Framebuffer& fb) {
  Picture p{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  composeIndexed(fb, axisMarkPlane(), p.px.data());
  return p;
}

void place(Picture& into, const Picture& from, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      into.px[static_cast<std::size_t>(y0 + y) * into.w + x0 + x] = from.at(x, y);
}

Framebuffer loaded(const Picture& screen) {
  Framebuffer fb;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) fb.plot(x, y, screen.at(x, y), DrawMode::Plain);
  return fb;
}

}  // namespace

Picture throughAxisPicture(const Figure& f, Fill fill) {
  Framebuffer fb;
  drawThroughAxis(fb, f, fill);
  return withAxis(fb);
}

Picture trueShapePicture(const Figure& f, int height, Fill fill) {
  Picture p{kAcrossPanelW, kAcrossH, std::vector<ColorIndex>(kAcrossPanelW * kAcrossH)};
  // The panel is taller than a screen: drawn twice, the second time a screen further down.
  const Point centre{kAcrossPanelW / 2.0f, kAcrossH / 2.0f};
  for (int top = 0; top < kAcrossH; top += kScreenH) {
    Framebuffer part;
    drawTrueShape(part, f, height, {centre.x, centre.y - static_cast<float>(top)}, fill);
    Picture shown{kScreenW, kScreenH, {part.pixels().begin(), part.pixels().end()}};
    place(p, shown, 0, top, kAcrossPanelW, std::min(kScreenH, kAcrossH - top));
  }
  return p;
}

Picture acrossPicture(const Figure& f, int height, const Picture& solid, Fill fill) {
  Picture p{kAcrossW, kAcrossH, std::vector<ColorIndex>(kAcrossW * kAcrossH)};
  Framebuffer fb = loaded(solid);
  drawCutOnSolid(fb, f, height, fill);
  place(p, withAxis(fb), 0, kAcrossSolidTop, kScreenW, kScreenH);
  place(p, trueShapePicture(f, height, fill), kScreenW, 0, kAcrossPanelW, kAcrossH);
  return p;
}

Picture markedSolidPicture(const Figure& f, int height, const Picture& solid) {
  Framebuffer fb = loaded(solid);
  drawCutLevel(fb, f, height);
  return withAxis(fb);
}

}  // namespace kt
