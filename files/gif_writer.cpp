#include "files/gif_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kt {

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

}  // namespace

GifWriter::GifWriter(int w, int h, const Palette& palette, ByteSink sink)
    : sink_(std::move(sink)), next_(static_cast<std::size_t>(kLastCode + 1) << kBits) {
  made_.reserve(kLastCode + 1);
  static const char kHeader[] = "GIF89a";
  out_.insert(out_.end(), kHeader, kHeader + 6);
  word(w);
  word(h);
  // A global colour table of 16, colour resolution 4, background 0, square pixels.
  byte(0x80 | (kBits - 1) << 4 | (kBits - 1));
  byte(0);
  byte(0);
  for (std::size_t i = 0; i < 16; ++i) {
    byte(static_cast<std::uint8_t>(palette[i] >> 16));
    byte(static_cast<std::uint8_t>(palette[i] >> 8));
    byte(static_cast<std::uint8_t>(palette[i]));
  }
  // Loop for ever.
  static const std::uint8_t kLoop[] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                       'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
  out_.insert(out_.end(), kLoop, kLoop + sizeof kLoop);
  flush(Msg::AnimationHeader);
}

bool GifWriter::fail(Msg what) {
  if (error_.empty()) error_ = say(what, {reason(errno ? errno : EIO)});
  return false;
}

bool GifWriter::flush(Msg what) {
  if (!error_.empty()) return false;
  if (!out_.empty() && !sink_(out_.data(), out_.size())) {
    out_.clear();
    return fail(what);
  }
  out_.clear();
  return true;
}

// Data sub-blocks of at most 255 bytes, each after its length.
void GifWriter::packed(std::uint8_t b) {
  block_[++block_[0]] = b;
  if (block_[0] == 255) {
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_[0] = 0;
  }
}

void GifWriter::code(int c) {
  shift_ |= static_cast<std::uint32_t>(c) << shiftBits_;
  shiftBits_ += runningBits_;
  while (shiftBits_ >= 8) {
    packed(static_cast<std::uint8_t>(shift_ & 0xFF));
    shift_ >>= 8;
    shiftBits_ -= 8;
  }
  // The code that no longer fits widens the codes after it.
  if (running_ >= maxCode_ && c <= kLastCode) maxCode_ = 1 << ++runningBits_;
}

void GifWriter::startImage() {
  byte(kBits);  // the LZW minimum code size
  forgetCodes();
  current_ = -1;
  shift_ = 0;
  shiftBits_ = 0;
  block_[0] = 0;
  code(kClear);
}

void GifWriter::pixels(const ColorIndex* px, int n) {
  const ColorIndex* const end = px + n;
  if (current_ < 0) current_ = *px++ & 15;
  std::uint32_t cur = static_cast<std::uint32_t>(current_);
  const std::uint16_t* const next = next_.data();
  while (px != end) {
    // Along the codes already made, as far as they go: most pixels end here.
    std::uint32_t slot = cur << kBits | (*px++ & 15u);
    std::uint32_t known = next[slot];
    if (known) {
      cur = known;
      continue;
    }
    cur = miss(cur, slot);
  }
  current_ = static_cast<int>(cur);
}

// The run so far has no code with this pixel after it: its code goes out, and the longer run
// gets the next code. Returns the pixel, which starts the next run.
std::uint32_t GifWriter::miss(std::uint32_t cur, std::uint32_t slot) {
  code(static_cast<int>(cur));
  if (running_ >= kLastCode) {
    // The table is full: it starts afresh.
    code(kClear);
    forgetCodes();
  } else {
    next_[slot] = static_cast<std::uint16_t>(running_++);
    made_.push_back(slot);
  }
  return slot & ((1u << kBits) - 1);
}

void GifWriter::forgetCodes() {
  for (std::uint32_t slot : made_) next_[slot] = 0;
  made_.clear();
  running_ = kEnd + 1;
  runningBits_ = kBits + 1;
  maxCode_ = 1 << runningBits_;
}

void GifWriter::endImage() {
  code(current_);
  code(kEnd);
  while (shiftBits_ > 0) {
    packed(static_cast<std::uint8_t>(shift_ & 0xFF));
    shift_ >>= 8;
    shiftBits_ -= 8;
  }
  shiftBits_ = 0;
  if (block_[0]) out_.insert(out_.end(), block_.begin(), block_.begin() + block_[0] + 1);
  block_[0] = 0;
  byte(0);  // the end of the image's data
}

bool GifWriter::frame(const Picture& from, Rect r, int scale, int delayCs) {
  if (!error_.empty() || finished_) return false;
  // The graphic control block: kept under the next frame, not transparent.
  const std::uint8_t gce[] = {0x21,
                              0xF9,
                              4,
                              1 << 2,
                              static_cast<std::uint8_t>(delayCs & 0xFF),
                              static_cast<std::uint8_t>(delayCs >> 8 & 0xFF),
                              0xFF,
                              0};
  out_.insert(out_.end(), gce, gce + sizeof gce);
  byte(0x2C);
  word(r.x * scale);
  word(r.y * scale);
  word(r.w * scale);
  word(r.h * scale);
  byte(0);  // no colour table of its own, not interlaced
  startImage();
  int w = r.w * scale;
  if (scale > 1 && row_.size() < static_cast<std::size_t>(w))
    row_.resize(static_cast<std::size_t>(w));
  for (int y = r.y; y < r.y + r.h; ++y) {
    const ColorIndex* src = &from.px[pixelIndex(r.x, y, from.w)];
    if (scale == 1) {
      pixels(src, w);
      continue;
    }
    for (int x = 0; x < r.w; ++x)
      for (int k = 0; k < scale; ++k) row_[static_cast<std::size_t>(x * scale + k)] = src[x];
    for (int k = 0; k < scale; ++k) pixels(row_.data(), w);
  }
  endImage();
  return out_.size() < kFlushAt || flush(Msg::AnimationFrame);
}

bool GifWriter::finish() {
  if (finished_) return error_.empty();
  finished_ = true;
  byte(0x3B);
  flush(Msg::AnimationNotFinished);
  return error_.empty();
}

}  // namespace kt
