/*
 * Turns a run of pictures into timed GIF frames by way of three copies: shown_ takes the new
 * frame, pending_ holds the one still waiting for its delay, and onFile_ mirrors what the writer
 * has been given. A picture's delay is known only when a different one arrives or finish is
 * called, so writing runs one picture behind. The first frame sets time zero, and finish comes
 * last.
 */
#include "files/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "sys/messages.h"

namespace kt {

namespace {

const ColorIndex* row(const Picture& p, int x, int y) {
  return &p.px[pixelIndex(x, y, p.w)];
}
ColorIndex* row(Picture& p, int x, int y) {
  return &p.px[pixelIndex(x, y, p.w)];
}

bool sameIn(const Picture& a, const Picture& b, Rect r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    if (std::memcmp(row(a, r.x, y), row(b, r.x, y), static_cast<std::size_t>(r.w)) != 0)
      return false;
  return true;
}

void copyIn(Picture& to, const Picture& from, Rect r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(row(to, r.x, y), row(from, r.x, y), static_cast<std::size_t>(r.w));
}

// The smallest rectangle within `r` holding every pixel where a and b differ.
Rect differenceIn(const Picture& a, const Picture& b, Rect r) {
  // Starting values outside the rectangle: a differing row pulls x0 down and pushes x1 up, and y1
  // still below zero means no difference.
  int x0 = r.x + r.w, x1 = -1, y0 = -1, y1 = -1;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const ColorIndex* ra = row(a, r.x, y);
    const ColorIndex* rb = row(b, r.x, y);
    if (std::memcmp(ra, rb, static_cast<std::size_t>(r.w)) == 0) continue;
    if (y0 < 0) y0 = y;
    y1 = y;
    // The row is known to differ, so both scans stop without a bounds check. In a row 20 wide that
    // differs at 3 and 12, l ends at 3 and h at 12: a width of 10.
    int l = 0, h = r.w - 1;
    // Eight pixels at a time where they agree.
    for (std::uint64_t wa, wb; l + 8 <= r.w; l += 8) {
      std::memcpy(&wa, ra + l, 8);
      std::memcpy(&wb, rb + l, 8);
      if (wa != wb) break;
    }
    while (ra[l] == rb[l]) ++l;
    for (std::uint64_t wa, wb; h - 7 > l; h -= 8) {
      std::memcpy(&wa, ra + h - 7, 8);
      std::memcpy(&wb, rb + h - 7, 8);
      if (wa != wb) break;
    }
    while (ra[h] == rb[h]) --h;
    x0 = std::min(x0, r.x + l);
    x1 = std::max(x1, r.x + h);
  }
  if (y1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Rect within(Rect r, const Picture& p) {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, p.w), y1 = std::min(r.y + r.h, p.h);
  return x1 <= x0 || y1 <= y0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Animation::Animation(const Palette& palette, int scale, ByteSink sink)
    : palette_(palette), scale_(scale), sink_(std::move(sink)) {}

// Counts from the first frame and takes off what is written: frames at 0, 33.4 and 66.8 ms give
// delays of 3 and then 7 - 3 = 4.
int Animation::centiseconds(double ms) const {
  long long total = std::llround((ms - *startMs_) / 10);
  return static_cast<int>(std::clamp<long long>(total - writtenCs_, 0, 1LL << 30));
}

void Animation::frame(const Machine& m, Rect changed, double ms) {
  if (!startMs_) {
    shown_ = Picture{kScreenW, kScreenH, std::vector<ColorIndex>(kScreenW * kScreenH)};
    m.composeIndexed(shown_.px.data());
    return start(ms);
  }
  changed = within(changed, shown_);
  if (changed.empty()) return;
  m.composeIndexed(shown_.px.data(), changed);
  next(changed, ms);
}

void Animation::frame(const Picture& shown, Rect changed, double ms) {
  if (!startMs_) {
    shown_ = shown;
    return start(ms);
  }
  changed = within(changed, shown_);
  if (changed.empty()) return;
  copyIn(shown_, shown, changed);
  next(changed, ms);
}

void Animation::start(double ms) {
  startMs_ = ms;
  pending_ = shown_;
  // Nothing is on file yet: every pixel differs from it.
  onFile_ =
      Picture{shown_.w, shown_.h, std::vector<ColorIndex>(shown_.px.size(), ColorIndex{0xFF})};
  unwritten_ = {0, 0, shown_.w, shown_.h};
}

void Animation::next(Rect changed, double ms) {
  if (sameIn(shown_, pending_, changed)) return;
  int cs = centiseconds(ms);
  // A picture too short to write is overwritten below, and its time goes to the next one: with
  // frames at 0, 10 and 50 ms, the first is dropped and the second is written with 5.
  if (cs >= kShortestCs) write(cs);
  copyIn(pending_, shown_, changed);
  // Added to, not replaced: a dropped picture's changes have not reached onFile_ either.
  unwritten_ = unite(unwritten_, changed);
}

void Animation::write(int delayCs) {
  if (!error_.empty()) return;
  if (!gif_)
    gif_ = std::make_unique<GifWriter>(pending_.w * scale_, pending_.h * scale_, palette_, sink_);
  Rect r = differenceIn(onFile_, pending_, unwritten_);
  // The picture came back to what the file shows: one unchanged pixel carries the time.
  if (r.empty()) r = {0, 0, 1, 1};
  // A delay longer than a frame can hold goes on in unchanged one-pixel frames.
  int first = std::min(delayCs, GifWriter::kMaxDelayCs);
  bool ok = gif_->frame(pending_, r, scale_, first);
  for (int rest = delayCs - first; ok && rest > 0; rest -= GifWriter::kMaxDelayCs)
    ok = gif_->frame(pending_, {0, 0, 1, 1}, 1, std::min(rest, GifWriter::kMaxDelayCs));
  if (!ok) error_ = gif_->error();
  // The two already agree outside unwritten_, so this makes them equal.
  copyIn(onFile_, pending_, unwritten_);
  unwritten_ = {};
  writtenCs_ += delayCs;
  ++written_;
}

bool Animation::finish(double ms) {
  if (!startMs_) {
    error_ = say(Msg::AnimationEmpty);
    return false;
  }
  // The last picture gets at least kShortestCs, even when ms is the moment it appeared.
  write(std::max(centiseconds(ms), kShortestCs));
  if (gif_ && error_.empty() && !gif_->finish()) error_ = gif_->error();
  return error_.empty();
}

}  // namespace kt
