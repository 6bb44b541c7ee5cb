/*
 * Works on pixels stored row after row with no padding, which lets whole rows be filled, copied
 * and compared at once. The counts handed to memcpy and memcmp are pixels, so a ColorIndex must
 * stay one byte wide.
 */
#include "files/picture.h"

#include <algorithm>
#include <cstring>

namespace kt {

Picture shownPicture(const Machine& m) {
  Picture p{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
  m.composeIndexed(p.px.data());
  return p;
}

Picture enlarged(const Picture& p, int n) {
  if (n == 1) return p;
  Picture out{p.w * n, p.h * n, std::vector<ColorIndex>(pixelCount(p.w * n, p.h * n))};
  for (int y = 0; y < p.h; ++y) {
    ColorIndex* row = &out.px[pixelIndex(0, y * n, out.w)];
    for (int x = 0; x < p.w; ++x) std::fill_n(row + x * n, n, p.at(x, y));
    // The block's first row is built pixel by pixel, then copied to the n - 1 rows below it.
    for (int k = 1; k < n; ++k) std::memcpy(row + k * out.w, row, pixelCount(out.w, 1));
  }
  return out;
}

// Nothing clips r, so it must lie wholly inside p.
Picture cropped(const Picture& p, Rect r) {
  Picture out{r.w, r.h, std::vector<ColorIndex>(pixelCount(r.w, r.h))};
  for (int y = 0; y < r.h; ++y)
    std::memcpy(&out.px[pixelIndex(0, y, r.w)], &p.px[pixelIndex(r.x, r.y + y, p.w)],
                pixelCount(r.w, 1));
  return out;
}

Rect changedRect(const Picture& a, const Picture& b) {
  int x0 = a.w, x1 = -1, y0 = a.h, y1 = -1;
  for (int y = 0; y < a.h; ++y) {
    const ColorIndex* ra = &a.px[pixelIndex(0, y, a.w)];
    const ColorIndex* rb = &b.px[pixelIndex(0, y, b.w)];
    if (std::memcmp(ra, rb, pixelCount(a.w, 1)) == 0) continue;
    y0 = std::min(y0, y);
    y1 = y;
    // The rows are known to differ, so both scans stop within them without a bounds check.
    // Differences at 3 and 7 give l = 3 and r = 7, a width of 5.
    int l = 0, r = a.w - 1;
    while (ra[l] == rb[l]) ++l;
    while (ra[r] == rb[r]) --r;
    x0 = std::min(x0, l);
    x1 = std::max(x1, r);
  }
  if (y1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace kt
