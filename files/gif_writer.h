// An animated GIF over giflib: a 16-colour palette, frames of any rectangle laid over what is
// there, each with its delay; it loops, as slides and web pages expect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "files/picture.h"
#include "runtime/palette.h"
#include "sys/messages.h"

struct GifFileType;

namespace kt {

// Takes the bytes of a file as they are made; false when they could not be written.
using ByteSink = std::function<bool(const void* data, std::size_t n)>;

class GifWriter {
 public:
  // The longest delay one frame can carry, in hundredths of a second.
  static constexpr int kMaxDelayCs = 65535;

  GifWriter(int w, int h, const Palette& palette, ByteSink sink);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // `part` placed with its top left at (x, y), shown for delayCs (0 to kMaxDelayCs).
  bool frame(const Picture& part, int x, int y, int delayCs);
  // Ends the file. False, with error(), if anything failed on the way.
  bool finish();
  const std::string& error() const { return error_; }

 private:
  bool fail(Msg what, int code);
  static int put(GifFileType* gif, const unsigned char* data, int n);

  ByteSink sink_;
  GifFileType* gif_ = nullptr;
  std::string error_;
};

}  // namespace kt
