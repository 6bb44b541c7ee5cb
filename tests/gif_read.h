// Reads an animated GIF back for tests: its frames as stored (rectangle, delay, disposal) and
// the picture the viewer shows after each one, as colour numbers of its palette.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/picture.h"

namespace kt::test {

struct GifFrame {
  Rect rect;
  int delayCs = 0;
  int disposal = 0;
  bool transparent = false;
  std::vector<ColorIndex> px;  // rect.w x rect.h
};

// ok turns true only once the whole file has been read. Until then error says what stopped
// parseGif, and the other members may be empty.
struct GifFile {
  bool ok = false;
  std::string error;
  int w = 0, h = 0;
  std::vector<std::uint32_t> palette;
  bool loops = false;  // repeats for ever
  std::vector<GifFrame> frames;

  long long totalCs() const {
    long long t = 0;
    for (auto& f : frames) t += f.delayCs;
    return t;
  }
  // What the viewer shows after frames 0..k, starting from colour 0 everywhere.
  Picture after(std::size_t k) const {
    Picture p{w, h, std::vector<ColorIndex>(pixelCount(w, h), 0)};
    // A k past the end stops at the last frame. Frames are laid over one another with nothing
    // cleared between them, which is how a viewer treats DISPOSE_DO_NOT.
    for (std::size_t i = 0; i <= k && i < frames.size(); ++i) {
      const GifFrame& f = frames[i];
      for (int y = 0; y < f.rect.h; ++y)
        std::memcpy(&p.px[pixelIndex(f.rect.x, f.rect.y + y, w)], &f.px[pixelIndex(0, y, f.rect.w)],
                    pixelCount(f.rect.w, 1));
    }
    return p;
  }
  // With no frames, size() - 1 wraps to the largest value, but the bound in after() still holds
  // and the result is all colour 0.
  Picture last() const { return after(frames.size() - 1); }
};

inline GifFile parseGif(const std::string& bytes) {
  struct Reader {
    const std::string* b;
    std::size_t at = 0;
  } r{&bytes};
  GifFile out;
  int err = 0;
  // giflib takes a plain function pointer, so the lambda captures nothing and finds its Reader
  // through UserData.
  GifFileType* gif = DGifOpen(
      &r,
      [](GifFileType* g, GifByteType* dst, int n) {
        auto* rd = static_cast<Reader*>(g->UserData);
        // Near the end fewer bytes than asked for are returned, which giflib sees as a short read,
        // so a truncated file ends in an error.
        std::size_t k = std::min(static_cast<std::size_t>(n), rd->b->size() - rd->at);
        std::memcpy(dst, rd->b->data() + rd->at, k);
        rd->at += k;
        return static_cast<int>(k);
      },
      &err);
  if (!gif) {
    out.error = "not a GIF";
    return out;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    // The error code is read before DGifCloseFile frees gif.
    out.error = std::string("broken GIF: ") +
                (GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "?");
    DGifCloseFile(gif, &err);
    return out;
  }
  out.w = gif->SWidth;
  out.h = gif->SHeight;
  if (gif->SColorMap)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      // Packs a colour as 0xRRGGBB: red 1, green 2, blue 3 become 0x010203.
      out.palette.push_back(std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue);
    }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& s = gif->SavedImages[i];
    // The loop count sits in the block after the NETSCAPE2.0 name, hence e + 1. Its bytes 1 and 2
    // are the low and high half of the count, and zero means repeat for ever.
    for (int e = 0; e + 1 < s.ExtensionBlockCount; ++e)
      if (s.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
          s.ExtensionBlocks[e].ByteCount == 11 &&
          std::memcmp(s.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0 &&
          s.ExtensionBlocks[e + 1].ByteCount == 3 && s.ExtensionBlocks[e + 1].Bytes[1] == 0 &&
          s.ExtensionBlocks[e + 1].Bytes[2] == 0)
        out.loops = true;
    GifFrame f;
    f.rect = {s.ImageDesc.Left, s.ImageDesc.Top, s.ImageDesc.Width, s.ImageDesc.Height};
    // A frame without a graphics control block keeps the defaults, with delay 0.
    GraphicsControlBlock gcb{};
    if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
      f.delayCs = gcb.DelayTime;
      f.disposal = gcb.DisposalMode;
      f.transparent = gcb.TransparentColor != NO_TRANSPARENT_COLOR;
    }
    // Copied out because DGifCloseFile frees the raster.
    f.px.assign(s.RasterBits, s.RasterBits + pixelCount(f.rect.w, f.rect.h));
    out.frames.push_back(std::move(f));
  }
  out.ok = true;
  DGifCloseFile(gif, &err);
  return out;
}

// A file that can't be opened gives an empty string, which parseGif then reports as not a GIF.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kt::test
