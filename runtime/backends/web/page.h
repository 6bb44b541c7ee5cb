// What the web backend asks of the page: its calls into the page, made in page/boundary.cpp
// with the program's own (page/boundary.h), where the one module of the page (web/program.js)
// takes each by its name. Calls that yield let the browser run: it paints, and takes keys and
// clicks, only while the program waits in one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/types.h"

namespace kt::page {

// Where the backend took a key from the page: while waiting for one, at a delay pass, or
// between two program steps. The page keeps a log of it for tests.
enum class TakenAt : int { Idle = 0, Tick = 1, Step = 2 };

// Tells the page the numbers it shares with the program, as JSON (shared_numbers.h).
void announce(const char* json);
double nowMs();
// Yields to the browser on one timer for about `ms` (0: just let it run once); with
// `untilPainted`, also until the canvas has been painted since the last present().
void sleepMs(int ms, bool untilPainted);
// Yields until a key is waiting.
void waitForKey();
// The next key the page holds, as kt::Key * 256 + character, or -1.
int takeKey(std::uint64_t passes, TakenAt at);
// Shows 640x400 RGBA pixels on the canvas, where only `changed` differs from the last.
void present(const std::uint8_t* rgba, Rect changed);
void beep();
// Whether the page's アニメーションを保存 was pressed since the last call.
bool saveAnimationAsked();
// Whether there is an animation to save: the page offers its button.
void animationAvailable(bool yes);
// The animation asked for, as the bytes of a GIF file, for the page to download.
void animationMade(const std::uint8_t* gif, std::size_t n);
// The keys that do something now, as the bits of kt::LiveKeys: the page marks them.
void liveKeys(std::uint32_t bits);
// What the program waits for (its own number for the wait), the line saying what to do next
// with its readings marked (runtime/guidance.h) and the name of the scene; the page shows them.
void situation(int kind, const std::string& guidanceMarked, const std::string& scene);
// The text layer's rows as UTF-8, one a line, trailing blanks dropped: the page holds them as
// text for screen readers, enlarging and read-aloud tools.
void textRows(const std::string& rows);
// The palette the page has chosen, as an index into kPalettes.
int palette();
// The program has ended: the page offers a fresh start and this returns when it is taken.
void endedWaitForRestart();

}  // namespace kt::page
