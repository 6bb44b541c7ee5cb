// The page's boundary, both ways, in one place. The page's scripts reach the program only
// through web/program.js, which calls the functions below by their names; the build exports
// exactly these (KT_PAGE_EXPORTS in page/CMakeLists.txt). The program reaches the page only
// through the calls below and the web backend's own (runtime/backends/web/page.h, declared
// there so that the backend sees them from its floor); page/boundary.cpp makes every one of
// them, and web/program.js takes each under the same name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/backends/web/page.h"

// What the page calls. A panel's functions take the number it was offered (page/web_panel.h)
// and do nothing for 0.
extern "C" {
// The canvas placed by the window's rule in an area of device pixels, as one number:
// w + h * 2^16 + wholeScale * 2^32.
double kt_page_fit(int areaW, int areaH);

// 振り返り (page/web_look_back.h).
int kt_look_back_positions(std::uintptr_t source);
void kt_look_back_show(std::uintptr_t source, int k, int palette);

// どの図形？ (page/web_quiz.h). Hints: bit 1 the figure touches the axis, bit 2 it has a round
// edge, bit 3 it is there. A route's key k as the page types it (key number * 256 + character),
// -1 past its end.
int kt_quiz_where(std::uintptr_t source);
int kt_quiz_route_key(std::uintptr_t source, int n, int k);
int kt_quiz_hints(int n);
void kt_quiz_show(std::uintptr_t source, int kind, int n, int palette);

// 切り口 (page/web_cuts.h). Heights in cm above the solid's lowest point, from 0 to the top.
// The shape is a CutShape (lesson/cuts.h: 0 none, 1 point, 2 circle, 3 disc, 4 ring, 5
// several); the radius the k-th that gives it (Cut::radii), -1 past the last.
int kt_cuts_figure(std::uintptr_t source);
void kt_cuts_show(std::uintptr_t source, int view, double height, int palette);
double kt_cuts_top(int n);
int kt_cuts_shape(int n, double height);
double kt_cuts_radius(int n, double height, int k);

// 投影図 (page/web_projections.h).
int kt_projections_figure(std::uintptr_t source);
void kt_projections_show(std::uintptr_t source, int palette);

// 授業用 (page/web_lesson.h).
int kt_lesson_run(int figure, int speed, int interval, int animation);
int kt_lesson_colour(int p, int n);
}

namespace kt::page {

// The panels beside the live picture, in the order of the page's list (PANELS in
// web/program.js).
enum class Panel { LookBack = 0, Quiz = 1, Cuts = 2, Projections = 3 };

// The panel is served by the object numbered `server` (0: no more).
void panelSource(Panel panel, std::uintptr_t server);
// A picture for the panel, `w` x `h` pixels in the canvas's RGBA, of what `kind` and `n` say.
void panelPicture(Panel panel, const std::uint8_t* rgba, int w, int h, int kind, int n);

// 授業用: the figure of the simulation just begun with its settings items, and the pictures of
// its run again: its animation as the bytes of a GIF, or a stage's colour numbers by name.
void lessonFigure(int figure, int speed, int interval);
void lessonGif(const std::uint8_t* gif, std::size_t n);
void lessonStage(const char* name, const std::uint8_t* px, std::size_t n);

}  // namespace kt::page
