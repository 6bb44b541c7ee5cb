// Every call of the program's into JavaScript, the web backend's and the panels' alike: each
// reaches the page's module (web/program.js) as Module.page.<name>, or is the browser's own.
#include "page/boundary.h"

#include <emscripten.h>

#include "runtime/picture_fit.h"
#include "runtime/types.h"

// clang-format off
// The paint is known to be done once a task runs after the animation frame that follows
// present(); a hidden page paints nothing and is not waited for.
EM_ASYNC_JS(void, kt_js_sleep, (int ms, int untilPainted), {
  await new Promise(function (resolve) {
    // Counts the waits still open: the timer alone, or the timer and the paint. The promise
    // resolves when both are over, so the sleep lasts at least ms even if the paint comes sooner.
    var left = 1;
    var one = function () { if (--left === 0) resolve(); };
    setTimeout(one, ms);
    if (untilPainted && !document.hidden) {
      left++;
      // Both the animation frame and the 250 ms timer below may call painted, so this flag lets
      // only the first one count.
      var done = false;
      var painted = function () { if (!done) { done = true; one(); } };
      requestAnimationFrame(function () { setTimeout(painted, 0); });
      // A page hidden meanwhile gets no animation frame.
      setTimeout(painted, 250);
    }
  });
});
// The text must be valid JSON, as JSON.parse throws on anything else.
EM_JS(void, kt_js_announce, (const char* json), {
  Module.page.announce(JSON.parse(UTF8ToString(json)));
});
// The C++ caller is suspended until the page's promise resolves, so the browser can go on handling
// events meanwhile.
EM_ASYNC_JS(void, kt_js_wait_for_key, (), { await Module.page.waitForKey(); });
EM_JS(int, kt_js_take_key, (double passes, int at), {
  return Module.page.takeKey(passes, at);
});
// subarray is a view of the program's memory, not a copy, so the page must use the pixels before
// it returns. The whole picture is passed, with x, y, w and h beside it.
EM_JS(void, kt_js_present, (const std::uint8_t* rgba, std::size_t n, int x, int y, int w, int h), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + n), x, y, w, h);
});
EM_JS(void, kt_js_beep, (), { Module.page.beep(); });
EM_JS(int, kt_js_take_save_asked, (), { return Module.page.takeSaveAsked() ? 1 : 0; });
EM_JS(void, kt_js_animation_available, (int yes), { Module.page.animationAvailable(!!yes); });
// slice copies the bytes, so the page may keep them after the program frees or reuses its buffer.
EM_JS(void, kt_js_animation_made, (const std::uint8_t* gif, std::size_t n), {
  Module.page.animationMade(HEAPU8.slice(gif, gif + n));
});
EM_JS(void, kt_js_live_keys, (unsigned bits), { Module.page.liveKeys(bits); });
EM_JS(void, kt_js_situation, (int kind, const char* guidance, const char* scene), {
  Module.page.situation(kind, UTF8ToString(guidance), UTF8ToString(scene));
});
EM_JS(void, kt_js_text_rows, (const char* rows), { Module.page.textRows(UTF8ToString(rows)); });
EM_JS(int, kt_js_palette, (), { return Module.page.palette(); });
EM_ASYNC_JS(void, kt_js_ended, (), { await Module.page.ended(); });

EM_JS(void, kt_js_panel_source, (int panel, std::uintptr_t server), {
  Module.page.panelSource(panel, server);
});
// The buffer must hold w * h * 4 bytes, and the page gets a view that is good only during the
// call.
EM_JS(void, kt_js_panel_picture, (int panel, const std::uint8_t* rgba, int w, int h, int kind, int n), {
  Module.page.panelPicture(panel, HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, kind, n);
});
EM_JS(void, kt_js_lesson_figure, (int figure, int speed, int interval), {
  Module.page.lessonFigure(figure, speed, interval);
});
EM_JS(void, kt_js_lesson_gif, (const std::uint8_t* gif, std::size_t n), {
  Module.page.lessonGif(HEAPU8.slice(gif, gif + n));
});
// Both the name and the bytes are copied out of the program's memory, so neither has to outlive
// the call.
EM_JS(void, kt_js_lesson_stage, (const char* name, const std::uint8_t* px, std::size_t n), {
  Module.page.lessonStage(UTF8ToString(name), HEAPU8.slice(px, px + n));
});
// clang-format on

double kt_page_fit(int areaW, int areaH) {
  // Packs three numbers into one return value: w = 640, h = 400 and scale 2 give 2 * 2^32 + 400 *
  // 65536 + 640 = 8616149632. Width and height must stay below 65536 or they spill into the next
  // field. The sum is past 32 bits, but a double holds whole numbers exactly up to 2^53.
  kt::PictureRect r = kt::placePicture(areaW, areaH, kt::Fit::MayShrink);
  return (static_cast<double>(r.wholeScale) * 65536.0 + r.h) * 65536.0 + r.w;
}

namespace kt::page {

void announce(const char* json) {
  kt_js_announce(json);
}
double nowMs() {
  return emscripten_get_now();
}
void sleepMs(int ms, bool untilPainted) {
  // A negative time counts as 0, and the call still waits for the paint if asked to.
  kt_js_sleep(ms < 0 ? 0 : ms, untilPainted ? 1 : 0);
}
void waitForKey() {
  kt_js_wait_for_key();
}
int takeKey(std::uint64_t passes, TakenAt at) {
  // The count crosses as a double, exact up to 2^53.
  return kt_js_take_key(static_cast<double>(passes), static_cast<int>(at));
}
void present(const std::uint8_t* rgba, Rect changed) {
  // The cast comes first so that the product is worked out in std::size_t.
  kt_js_present(rgba, static_cast<std::size_t>(kScreenW) * kScreenH * 4, changed.x, changed.y,
                changed.w, changed.h);
}
void beep() {
  kt_js_beep();
}
bool saveAnimationAsked() {
  return kt_js_take_save_asked() != 0;
}
void animationAvailable(bool yes) {
  kt_js_animation_available(yes ? 1 : 0);
}
void animationMade(const std::uint8_t* gif, std::size_t n) {
  kt_js_animation_made(gif, n);
}
void liveKeys(std::uint32_t bits) {
  kt_js_live_keys(bits);
}
void situation(int kind, const std::string& guidanceMarked, const std::string& scene) {
  // The c_str() pointers need to last only for this call, as the script decodes both texts into
  // its own strings before it returns.
  kt_js_situation(kind, guidanceMarked.c_str(), scene.c_str());
}
void textRows(const std::string& rows) {
  kt_js_text_rows(rows.c_str());
}
int palette() {
  return kt_js_palette();
}
void endedWaitForRestart() {
  // Returns only once the page's ended() promise has resolved.
  kt_js_ended();
}

void panelSource(Panel panel, std::uintptr_t server) {
  // The enum's number is what the page receives, so the order of Panel must match the page's list.
  kt_js_panel_source(static_cast<int>(panel), server);
}
void panelPicture(Panel panel, const std::uint8_t* rgba, int w, int h, int kind, int n) {
  kt_js_panel_picture(static_cast<int>(panel), rgba, w, h, kind, n);
}
void lessonFigure(int figure, int speed, int interval) {
  kt_js_lesson_figure(figure, speed, interval);
}
void lessonGif(const std::uint8_t* gif, std::size_t n) {
  kt_js_lesson_gif(gif, n);
}
void lessonStage(const char* name, const std::uint8_t* px, std::size_t n) {
  kt_js_lesson_stage(name, px, n);
}

}  // namespace kt::page
