// An animated GIF: a 16-colour palette, frames of any rectangle laid over what is there, each
// with its delay; it loops, as slides and web pages expect. The LZW coder is our own, with a
// table indexed by code and colour instead of a hash, so a frame costs a few instructions a
// pixel; it codes exactly as giflib does, so the files are the ones giflib wrote.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/picture.h"
#include "runtime/palette.h"
#include "sys/messages.h"

namespace kt {

// Takes the bytes of a file as they are made; false when they could not be written.
using ByteSink = std::function<bool(const void* data, std::size_t n)>;

class GifWriter {
 public:
  // The longest delay one frame can carry, in hundredths of a second.
  static constexpr int kMaxDelayCs = 65535;

  GifWriter(int w, int h, const Palette& palette, ByteSink sink);
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // The part `r` of `from`, each pixel a scale x scale block, placed where it lies in the
  // enlarged picture, shown for delayCs (0 to kMaxDelayCs).
  bool frame(const Picture& from, Rect r, int scale, int delayCs);
  // Ends the file. False, with error(), if anything failed on the way.
  bool finish();
  const std::string& error() const { return error_; }

 private:
  static constexpr int kBits = 4;  // 16 colours
  static constexpr int kClear = 1 << kBits, kEnd = kClear + 1, kLastCode = 4095;

  void byte(std::uint8_t b) { out_.push_back(b); }
  void word(int v) {
    byte(static_cast<std::uint8_t>(v & 0xFF));
    byte(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  bool flush(Msg what);
  bool fail(Msg what);

  // The LZW coder, one image at a time.
  void startImage();
  void code(int c);
  void pixels(const ColorIndex* px, int n);
  std::uint32_t miss(std::uint32_t cur, std::uint32_t slot);
  void endImage();
  void forgetCodes();
  void packed(std::uint8_t b);

  ByteSink sink_;
  std::string error_;
  bool finished_ = false;
  std::vector<std::uint8_t> out_;  // bytes not yet handed to the sink

  // next_[c * 16 + colour]: the code for code c followed by colour, or 0 for none.
  std::vector<std::uint16_t> next_;
  std::vector<std::uint32_t> made_;  // the slots of next_ in use, to clear them alone
  int current_ = -1;  // the code of the run so far; -1 before the image's first pixel
  int running_ = 0, runningBits_ = 0, maxCode_ = 0;
  std::uint32_t shift_ = 0;
  int shiftBits_ = 0;
  std::array<std::uint8_t, 256> block_{};  // a data sub-block: its length, then its bytes
  std::vector<ColorIndex> row_;            // an enlarged row, kept from frame to frame
};

}  // namespace kt
