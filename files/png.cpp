/*
 * Encodes pictures as 16-colour palette PNGs through libpng, into an Output. A machine's screen is
 * first turned from RGB back into colour numbers, then takes the same path as any picture: pixels
 * packed two to a byte, then header, palette and rows. libpng reaches the Output and the memory
 * through the callbacks below, and its errors jump back into the encoder.
 */
#include "files/png.h"

#include <png.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "sys/messages.h"
#include "sys/shown.h"

namespace kt {

namespace {

// The result is dropped here because the Output keeps its first failure, and the commit reports
// it.
void writeToOutput(png_structp png, png_bytep data, png_size_t n) {
  static_cast<Output*>(png_get_io_ptr(png))->write(data, n);
}

void flushNothing(png_structp) {}

// libpng would print its own line; the caller reports the failure in the program's words.
[[noreturn]] void stopQuietly(png_structp png, png_const_charp) {
  // libpng's error handler must not return, so control goes back to the setjmp in writePng.
  png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// The library's memory, so that a failure for want of it is told as such.
png_voidp allocate(png_structp png, png_alloc_size_t n) {
  void* p = std::malloc(n);
  if (!p) *static_cast<bool*>(png_get_mem_ptr(png)) = true;
  return p;
}
void release(png_structp, png_voidp p) {
  std::free(p);
}

}  // namespace

bool writePng(const Machine& m, const Palette& palette, Output& out, std::string& error) {
  std::vector<std::uint32_t> rgb(kScreenW * kScreenH);
  m.compose(rgb.data());
  Picture p{kScreenW, kScreenH, std::vector<ColorIndex>(rgb.size())};
  // Runs of one colour skip the palette search. The starting pair, palette[0] and number 0,
  // already matches, and where two entries share a colour the lower number is used.
  std::uint32_t lastRgb = palette[0];
  ColorIndex lastIndex = 0;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    if (rgb[i] != lastRgb) {
      std::size_t k = 0;
      while (k < 16 && palette[k] != rgb[i]) ++k;
      if (k == 16) {
        error = out.option() + ": " + say(Msg::PictureColourOutside);
        return false;
      }
      lastRgb = rgb[i];
      lastIndex = static_cast<ColorIndex>(k);
    }
    p.px[i] = lastIndex;
  }
  return writePng(p, palette, out, error);
}

bool writePng(const Picture& p, const Palette& palette, Output& out, std::string& error) {
  // Two pixels a byte, the left one in the high nibble.
  const std::size_t rowBytes = (static_cast<std::size_t>(p.w) + 1) / 2;
  // The bytes start at zero, so each nibble can be or-ed in. Pixels 3 and 11 make 0x3B; a width of
  // 5 takes 3 bytes, the last low nibble staying 0.
  std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(p.h));
  for (int y = 0; y < p.h; ++y) {
    const ColorIndex* src = &p.px[pixelIndex(0, y, p.w)];
    png_byte* row = &packed[static_cast<std::size_t>(y) * rowBytes];
    for (int x = 0; x < p.w; ++x)
      row[x / 2] |= static_cast<png_byte>(x % 2 ? src[x] & 15 : (src[x] & 15) << 4);
  }

  bool noMemory = false;
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, stopQuietly,
                                              ignoreWarning, &noMemory, allocate, release);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in the calls below lands here again with setjmp returning 1. Both pointers are
  // set before it and left alone until the final destroy, so they can still be released.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = out.option() + ": " +
            (noMemory || !png ? say(Msg::CannotWrite, {shown(out.path()), reason(ENOMEM)})
                              : say(Msg::PictureNotEncoded));
    return false;
  }
  png_set_write_fn(png, &out, writeToOutput, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.w), static_cast<png_uint_32>(p.h), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (std::size_t k = 0; k < 16; ++k) {
    // Entries are 0xRRGGBB and the cast keeps the low eight bits: 0xB00000 gives red 0xB0, green 0
    // and blue 0.
    colours[k].red = static_cast<png_byte>(palette[k] >> 16);
    colours[k].green = static_cast<png_byte>(palette[k] >> 8);
    colours[k].blue = static_cast<png_byte>(palette[k]);
  }
  png_set_PLTE(png, info, colours, 16);
  // Palette rows gain nothing from filtering; without it the writer is several times faster.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < p.h; ++y) png_write_row(png, &packed[static_cast<std::size_t>(y) * rowBytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool writePngFile(const Machine& m, const Palette& palette, const std::string& path,
                  std::string& error) {
  // If encoding fails, the commit is skipped and the set's destructor removes the temporary file,
  // leaving an old file at the path as it was.
  OutputSet set;
  Output* out = set.add("png", path, error);
  return out && writePng(m, palette, *out, error) && set.commit(error);
}

}  // namespace kt
