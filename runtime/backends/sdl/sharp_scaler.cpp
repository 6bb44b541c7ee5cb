#include "runtime/backends/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>

namespace kt {

namespace {

// Both colours of 0xRRGGBB at once: red and blue in one word, green in another.
inline std::uint32_t blend(std::uint32_t p, std::uint32_t q, int w) {
  if (w == 0 || p == q) return p;
  std::uint32_t v = 256 - static_cast<std::uint32_t>(w), u = static_cast<std::uint32_t>(w);
  std::uint32_t rb = ((p & 0xFF00FF) * v + (q & 0xFF00FF) * u) >> 8 & 0xFF00FF;
  std::uint32_t g = ((p & 0x00FF00) * v + (q & 0x00FF00) * u) >> 8 & 0x00FF00;
  return rb | g;
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::taps(int screen, int picture, int whole) {
  // Screen pixel i samples the picture enlarged `whole` times at its centre, as a linear
  // step down from that size does.
  std::vector<Tap> t(static_cast<std::size_t>(screen));
  int big = picture * whole;
  double step = static_cast<double>(big) / screen;
  for (int i = 0; i < screen; ++i) {
    double u = (i + 0.5) * step - 0.5;
    int i0 = static_cast<int>(std::floor(u));
    double f = u - i0;
    int a = std::clamp(i0, 0, big - 1) / whole, b = std::clamp(i0 + 1, 0, big - 1) / whole;
    int w = a == b ? 0 : static_cast<int>(std::lround(f * 256));
    if (w >= 256) a = b, w = 0;
    t[static_cast<std::size_t>(i)] = {a, b, w};
  }
  return t;
}

void SharpScaler::resize(int w, int h, int whole) {
  cols_ = taps(w, kScreenW, whole);
  rows_ = taps(h, kScreenH, whole);
  for (auto& row : across_) row.assign(static_cast<std::size_t>(w), 0);
}

Rect SharpScaler::covering(Rect r) const {
  auto span = [](const std::vector<Tap>& t, int from, int to, int& lo, int& hi) {
    lo = static_cast<int>(t.size());
    hi = -1;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
      const Tap& k = t[static_cast<std::size_t>(i)];
      bool in = (k.a >= from && k.a < to) || (k.w && k.b >= from && k.b < to);
      if (!in) continue;
      lo = std::min(lo, i);
      hi = i;
    }
  };
  if (r.empty()) return {};
  int x0, x1, y0, y1;
  span(cols_, r.x, r.x + r.w, x0, x1);
  span(rows_, r.y, r.y + r.h, y0, y1);
  if (x1 < x0 || y1 < y0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

const std::uint32_t* SharpScaler::across(const std::uint32_t* src, int row, Rect to,
                                         int slot) const {
  std::uint32_t* o = across_[slot].data();
  if (acrossRow_[slot] != row) {
    acrossRow_[slot] = row;
    const std::uint32_t* r = src + row * kScreenW;
    for (int x = to.x; x < to.x + to.w; ++x) {
      const Tap& tx = cols_[static_cast<std::size_t>(x)];
      o[x - to.x] = blend(r[tx.a], r[tx.b], tx.w);
    }
  }
  return o;
}

void SharpScaler::scale(const std::uint32_t* src, Rect to, std::uint32_t* out, int pitch) const {
  // The kept rows hold this rectangle's columns only.
  acrossRow_[0] = acrossRow_[1] = -1;
  for (int y = to.y; y < to.y + to.h; ++y) {
    const Tap& ty = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* o = out + static_cast<std::ptrdiff_t>(y - to.y) * pitch;
    // A row's first picture row is the one before's second, or the same first: the two slots
    // trade places rather than stepping a row again.
    if (acrossRow_[1] == ty.a && acrossRow_[0] != ty.a) {
      std::swap(across_[0], across_[1]);
      std::swap(acrossRow_[0], acrossRow_[1]);
    }
    const std::uint32_t* top = across(src, ty.a, to, 0);
    if (!ty.w) {
      std::copy(top, top + to.w, o);
      continue;
    }
    const std::uint32_t* bottom = across(src, ty.b, to, 1);
    for (int x = 0; x < to.w; ++x) o[x] = blend(top[x], bottom[x], ty.w);
  }
}

}  // namespace kt
