/*
 * Composes the machine's picture into packed 0xRRGGBB words, splits them into three bytes a pixel
 * and has libpng write these as rows of 8-bit RGB. The picture is complete in memory before the
 * file is opened, so a failure from there on is one of the file or of the encoder.
 */
#include "screen/png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace kt {

bool writePng(const Machine& m, const std::string& path, std::string& error) {
  std::vector<std::uint32_t> rgb(kScreenW * kScreenH);
  m.compose(rgb.data());
  std::vector<png_byte> rows(kScreenW * kScreenH * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    // The word 0xAA5500 becomes the bytes AA, 55, 00, the order PNG wants whatever the machine's
    // byte order.
    rows[i * 3] = static_cast<png_byte>(rgb[i] >> 16);
    rows[i * 3 + 1] = static_cast<png_byte>(rgb[i] >> 8);
    rows[i * 3 + 2] = static_cast<png_byte>(rgb[i]);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error in a later call by jumping back to this setjmp, which then returns
  // nonzero. One branch thus cleans up after failed creation and failed encoding alike.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    error = "cannot encode " + path;
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenW, kScreenH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenH; ++y) png_write_row(png, &rows[y * kScreenW * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still holds, so a full disk may show only here.
  bool ok = std::fclose(f) == 0;
  if (!ok) error = "cannot finish " + path;
  return ok;
}

}  // namespace kt
