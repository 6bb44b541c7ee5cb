// The composed picture on its way to the window's texture.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "runtime/types.h"

namespace kt {

// Starts on a 64-byte boundary: SDL_UpdateTexture copies rows with wide vector moves, and a
// buffer 16 bytes off the boundary made one upload five times dearer and a fast sweep use a
// fifth to a quarter more processor.
class PixelBuffer {
 public:
  static constexpr std::size_t kAlign = 64;
  static constexpr std::size_t kBytes = std::size_t{kScreenW} * kScreenH * sizeof(std::uint32_t);
  static_assert(kBytes % kAlign == 0, "aligned_alloc needs a whole number of alignments");

  PixelBuffer() : p_(static_cast<std::uint32_t*>(std::aligned_alloc(kAlign, kBytes))) {
    if (!p_) throw std::bad_alloc();
  }
  std::uint32_t* data() { return p_.get(); }
  static constexpr int pitch() { return kScreenW * sizeof(std::uint32_t); }

 private:
  struct Free {
    void operator()(std::uint32_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint32_t[], Free> p_;
};

}  // namespace kt
