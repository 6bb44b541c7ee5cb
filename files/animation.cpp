#include "files/animation.h"

#include <algorithm>
#include <cmath>

#include "sys/messages.h"

namespace kt {

Animation::Animation(const Palette& palette, int scale, ByteSink sink)
    : palette_(palette), scale_(scale), sink_(std::move(sink)) {}

int Animation::centiseconds(double ms) const {
  long long total = std::llround((ms - *startMs_) / 10);
  return static_cast<int>(std::clamp<long long>(total - writtenCs_, 0, 1LL << 30));
}

void Animation::frame(const Picture& shown, double ms) {
  if (!startMs_) {
    startMs_ = ms;
    pending_ = shown;
    return;
  }
  if (shown == pending_) return;
  int cs = centiseconds(ms);
  if (cs >= kShortestCs) write(cs);
  pending_ = shown;
}

void Animation::write(int delayCs) {
  if (!error_.empty()) return;
  if (!gif_) {
    gif_ = std::make_unique<GifWriter>(pending_.w * scale_, pending_.h * scale_, palette_, sink_);
    onFile_ = Picture{pending_.w, pending_.h,
                      std::vector<ColorIndex>(pending_.px.size(), ColorIndex{0xFF})};
  }
  Rect r = changedRect(onFile_, pending_);
  // The picture came back to what the file shows: one unchanged pixel carries the time.
  if (r.empty()) r = {0, 0, 1, 1};
  Picture part = enlarged(cropped(pending_, r), scale_);
  // A delay longer than a frame can hold goes on in unchanged one-pixel frames.
  int first = std::min(delayCs, GifWriter::kMaxDelayCs);
  bool ok = gif_->frame(part, r.x * scale_, r.y * scale_, first);
  for (int rest = delayCs - first; ok && rest > 0; rest -= GifWriter::kMaxDelayCs)
    ok = gif_->frame(cropped(pending_, {0, 0, 1, 1}), 0, 0, std::min(rest, GifWriter::kMaxDelayCs));
  if (!ok) error_ = gif_->error();
  onFile_ = pending_;
  writtenCs_ += delayCs;
  ++written_;
}

bool Animation::finish(double ms) {
  if (!startMs_) {
    error_ = say(Msg::AnimationEmpty);
    return false;
  }
  write(std::max(centiseconds(ms), kShortestCs));
  if (gif_ && error_.empty() && !gif_->finish()) error_ = gif_->error();
  return error_.empty();
}

}  // namespace kt
