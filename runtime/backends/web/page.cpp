#include "runtime/backends/web/page.h"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, kt_page_wait_key_js, (), { await Module.page.waitForKey(); });
EM_JS(int, kt_page_take_key_js, (double passes, int at), {
  return Module.page.takeKey(passes, at);
});
EM_JS(void, kt_page_present_js, (const std::uint8_t* rgba), {
  Module.page.present(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4));
});
EM_JS(void, kt_page_beep_js, (), { Module.page.beep(); });
EM_JS(void, kt_page_simulation_js, (int begins), { Module.page.simulation(!!begins); });
EM_JS(void, kt_page_live_keys_js, (unsigned bits), { Module.page.liveKeys(bits); });
EM_JS(void, kt_page_situation_js, (int kind, const char* guidance, const char* scene), {
  Module.page.situation(kind, UTF8ToString(guidance), UTF8ToString(scene));
});
EM_JS(void, kt_page_text_rows_js, (const char* rows), { Module.page.textRows(UTF8ToString(rows)); });
EM_JS(int, kt_page_palette_js, (), { return Module.page.palette(); });
EM_ASYNC_JS(void, kt_page_ended_js, (), { await Module.page.ended(); });
// clang-format on

namespace kt::page {

double nowMs() {
  return emscripten_get_now();
}
void sleepMs(int ms) {
  emscripten_sleep(ms < 0 ? 0 : static_cast<unsigned>(ms));
}
void waitForKey() {
  kt_page_wait_key_js();
}
int takeKey(std::uint64_t passes, TakenAt at) {
  return kt_page_take_key_js(static_cast<double>(passes), static_cast<int>(at));
}
void present(const std::uint8_t* rgba) {
  kt_page_present_js(rgba);
}
void beep() {
  kt_page_beep_js();
}
void simulation(bool begins) {
  kt_page_simulation_js(begins ? 1 : 0);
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
