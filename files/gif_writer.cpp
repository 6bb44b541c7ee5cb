#include "files/gif_writer.h"

#include <gif_lib.h>

#include <vector>

namespace kt {

GifWriter::GifWriter(int w, int h, const Palette& palette, ByteSink sink) : sink_(std::move(sink)) {
  int code = 0;
  gif_ = EGifOpen(this, &GifWriter::put, &code);
  if (!gif_) {
    fail(Msg::AnimationNotOpened, code);
    return;
  }
  GifColorType colors[16];
  for (int i = 0; i < 16; ++i)
    colors[i] = {static_cast<GifByteType>(palette[i] >> 16),
                 static_cast<GifByteType>(palette[i] >> 8), static_cast<GifByteType>(palette[i])};
  ColorMapObject* map = GifMakeMapObject(16, colors);
  EGifSetGifVersion(gif_, true);
  bool ok = map && EGifPutScreenDesc(gif_, w, h, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) {
    fail(Msg::AnimationHeader, gif_->Error);
    return;
  }
  // Loop for ever.
  static const GifByteType kNetscape[] = "NETSCAPE2.0";
  static const GifByteType kLoop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif_, 11, kNetscape) != GIF_OK ||
      EGifPutExtensionBlock(gif_, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
    fail(Msg::AnimationHeader, gif_->Error);
}

GifWriter::~GifWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

int GifWriter::put(GifFileType* gif, const unsigned char* data, int n) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  return self->sink_(data, static_cast<std::size_t>(n)) ? n : 0;
}

bool GifWriter::fail(Msg what, int code) {
  if (error_.empty()) {
    const char* why = GifErrorString(code);
    error_ = say(what, {why ? why : std::to_string(code)});
  }
  return false;
}

bool GifWriter::frame(const Picture& part, int x, int y, int delayCs) {
  if (!error_.empty()) return false;
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delayCs;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  std::size_t n = EGifGCBToExtension(&gcb, ext);
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) != GIF_OK ||
      EGifPutImageDesc(gif_, x, y, part.w, part.h, false, nullptr) != GIF_OK)
    return fail(Msg::AnimationFrame, gif_->Error);
  std::vector<GifPixelType> row(part.w);
  for (int r = 0; r < part.h; ++r) {
    const ColorIndex* src = &part.px[static_cast<std::size_t>(r) * part.w];
    row.assign(src, src + part.w);
    if (EGifPutLine(gif_, row.data(), part.w) != GIF_OK)
      return fail(Msg::AnimationFrame, gif_->Error);
  }
  return true;
}

bool GifWriter::finish() {
  if (!gif_) return false;
  int code = 0;
  int r = EGifCloseFile(gif_, &code);
  gif_ = nullptr;
  if (r != GIF_OK) fail(Msg::AnimationNotFinished, code);
  return error_.empty();
}

}  // namespace kt
