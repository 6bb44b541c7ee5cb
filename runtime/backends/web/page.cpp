/*
 * Carries pictures, sound, keys and status between the program and the browser page. The kt::page
 * functions at the end reduce C++ types to numbers and pointers for the JavaScript stubs above,
 * which mostly hand on to Module.page, so that object must exist before they are called. The sleep
 * and the two waits suspend the C++ caller until a promise settles, while the browser goes on
 * running. announce() tells the page the numbers by which keys are known here.
 */
#include "runtime/backends/web/page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/live_keys.h"
#include "runtime/palette.h"
#include "runtime/picture_fit.h"
#include "runtime/types.h"

// clang-format off
// The paint is known to be done once a task runs after the animation frame that follows
// present(); a hidden page paints nothing and is not waited for.
EM_ASYNC_JS(void, kt_page_sleep_js, (int ms, int untilPainted), {
  await new Promise(function (resolve) {
    // Counts what is still awaited: the timer, and the paint if asked for. The sleep ends with the
    // later of the two, so a paint at 20 ms stretches a sleep of 5.
    var left = 1;
    var one = function () { if (--left === 0) resolve(); };
    setTimeout(one, ms);
    if (untilPainted && !document.hidden) {
      left++;
      var done = false;
      // Both the animation frame and the 250 ms fallback may call this, but it may count once
      // only: in a sleep of 1000 ms a second count would end it at 250.
      var painted = function () { if (!done) { done = true; one(); } };
      requestAnimationFrame(function () { setTimeout(painted, 0); });
      // A page hidden meanwhile gets no animation frame.
      setTimeout(painted, 250);
    }
  });
});
EM_JS(void, kt_page_announce_js, (const char* json), {
  Module.page.announce(JSON.parse(UTF8ToString(json)));
});
EM_ASYNC_JS(void, kt_page_wait_key_js, (), { await Module.page.waitForKey(); });
EM_JS(int, kt_page_take_key_js, (double passes, int at), {
  return Module.page.takeKey(passes, at);
});
// The page gets a view of the whole picture in the module's memory, not a copy, with the changed
// rectangle beside it. The bytes change when the program next writes to that buffer.
EM_JS(void, kt_page_present_js, (const std::uint8_t* rgba, int x, int y, int w, int h), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4), x, y, w, h);
});
EM_JS(void, kt_page_beep_js, (), { Module.page.beep(); });
EM_JS(int, kt_page_save_asked_js, (), { return Module.page.takeSaveAsked() ? 1 : 0; });
EM_JS(void, kt_page_available_js, (int yes), { Module.page.animationAvailable(!!yes); });
// Unlike the picture, the GIF is copied out by slice(), so the page's bytes outlive the caller's
// buffer.
EM_JS(void, kt_page_animation_js, (const std::uint8_t* gif, std::size_t n), {
  Module.page.animationMade(HEAPU8.slice(gif, gif + n));
});
EM_JS(void, kt_page_live_keys_js, (unsigned bits), { Module.page.liveKeys(bits); });
EM_JS(void, kt_page_situation_js, (int kind, const char* guidance, const char* scene), {
  Module.page.situation(kind, UTF8ToString(guidance), UTF8ToString(scene));
});
EM_JS(void, kt_page_text_rows_js, (const char* rows), { Module.page.textRows(UTF8ToString(rows)); });
EM_JS(int, kt_page_palette_js, (), { return Module.page.palette(); });
EM_ASYNC_JS(void, kt_page_ended_js, (), { await Module.page.ended(); });
// clang-format on

// The page places its canvas by the window's rule, in device pixels. One number carries the
// answer, so that the page needs no memory of ours: w + h * 2^16 + wholeScale * 2^32.
extern "C" EMSCRIPTEN_KEEPALIVE double kt_page_fit(int areaW, int areaH) {
  kt::PictureRect r = kt::placePicture(areaW, areaH, kt::Fit::MayShrink);
  // Exact in a double while w and h stay below 65536 and the scale below 2^21. A picture of
  // 1280x800 at scale 2 gives (2 * 65536 + 800) * 65536 + 1280 = 8642364672.
  return (static_cast<double>(r.wholeScale) * 65536.0 + r.h) * 65536.0 + r.w;
}

namespace kt::page {

namespace {

// The numbers are written into a fixed buffer rather than a std::string: in the browser every
// call that may throw is routed through JavaScript, and this runs before the first picture.
class JsonText {
 public:
  // Text that does not fit is cut off, with one byte held back for the closing zero. len_
  // therefore stays at 1023 or less, and the subtraction cannot wrap.
  void raw(std::string_view s) noexcept {
    std::size_t n = std::min(s.size(), sizeof buf_ - 1 - len_);
    std::memcpy(buf_ + len_, s.data(), n);
    len_ += n;
    buf_[len_] = '\0';
  }
  void entry(std::string_view name, int number) noexcept {
    // The last character written tells whether this is the first entry, so the opening brace must
    // already be in the buffer. Names go in unescaped and must hold no quotes or backslashes.
    if (buf_[len_ - 1] != '{') raw(",");
    char num[16];
    std::snprintf(num, sizeof num, "%d", number);
    raw("\"");
    raw(name);
    raw("\":");
    raw(num);
  }
  void name(std::string_view s) noexcept {
    if (buf_[len_ - 1] != '[') raw(",");
    raw("\"");
    raw(s);
    raw("\"");
  }
  const char* c_str() const noexcept { return buf_; }

 private:
  char buf_[1024] = {};
  std::size_t len_ = 0;
};

}  // namespace

void announce() {
  // Enter and the arrows appear under both "keys" and "live", because Key and LiveKey are separate
  // enums with numbers of their own.
  JsonText json;
  json.raw("{\"keys\":{");
  const std::pair<Key, const char*> keys[] = {
      {Key::Enter, "Enter"}, {Key::Right, "Right"}, {Key::Left, "Left"},   {Key::Up, "Up"},
      {Key::Down, "Down"},   {Key::Char, "Char"},   {Key::Space, "Space"}, {Key::Escape, "Escape"}};
  for (const auto& [key, name] : keys) json.entry(name, static_cast<int>(key));
  const char* const fKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  // Counts on from Key::F1, so the ten must stay consecutive in Key: F10 is F1 + 9.
  for (int n = 1; n <= 10; n++) json.entry(fKeys[n - 1], static_cast<int>(Key::F1) + n - 1);
  json.raw("},\"live\":{");
  const std::pair<LiveKey, const char*> live[] = {
      {LiveKey::Enter, "Enter"}, {LiveKey::Up, "Up"},        {LiveKey::Down, "Down"},
      {LiveKey::Left, "Left"},   {LiveKey::Right, "Right"},  {LiveKey::F6, "F6"},
      {LiveKey::F10, "F10"},     {LiveKey::Digit1, "Digit1"}};
  for (const auto& [key, name] : live) json.entry(name, static_cast<int>(key));
  json.raw("},\"palettes\":[");
  for (const NamedPalette& p : kPalettes) json.name(p.name);
  json.raw("]}");
  kt_page_announce_js(json.c_str());
}
double nowMs() {
  return emscripten_get_now();
}
void sleepMs(int ms, bool untilPainted) {
  kt_page_sleep_js(ms < 0 ? 0 : ms, untilPainted ? 1 : 0);
}
void waitForKey() {
  kt_page_wait_key_js();
}
int takeKey(std::uint64_t passes, TakenAt at) {
  // A double holds whole numbers exactly up to 2^53, and reaches JavaScript as an ordinary number.
  return kt_page_take_key_js(static_cast<double>(passes), static_cast<int>(at));
}
void present(const std::uint8_t* rgba, Rect changed) {
  kt_page_present_js(rgba, changed.x, changed.y, changed.w, changed.h);
}
void beep() {
  kt_page_beep_js();
}
bool saveAnimationAsked() {
  return kt_page_save_asked_js() != 0;
}
void animationAvailable(bool yes) {
  kt_page_available_js(yes ? 1 : 0);
}
void animationMade(const std::uint8_t* gif, std::size_t n) {
  kt_page_animation_js(gif, n);
}
void liveKeys(std::uint32_t bits) {
  kt_page_live_keys_js(bits);
}
void situation(int kind, const std::string& guidanceMarked, const std::string& scene) {
  kt_page_situation_js(kind, guidanceMarked.c_str(), scene.c_str());
}
void textRows(const std::string& rows) {
  kt_page_text_rows_js(rows.c_str());
}
int palette() {
  return kt_page_palette_js();
}
void endedWaitForRestart() {
  kt_page_ended_js();
}

}  // namespace kt::page
