// The screen and keyboard run-time: every operation the program calls, one method each,
// taking the values the program passes. Values a call leaves out keep their setting.
//
// The program includes this header and nothing of a backend. Any call may throw RunStopped
// (window closed, headless script used up); end() always does.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/backend.h"
#include "runtime/frame_policy.h"
#include "runtime/machine.h"
#include "runtime/types.h"
#include "runtime/waits.h"

namespace kt {

class Trace;

class Runtime {
 public:
  explicit Runtime(Backend& backend, Trace* trace = nullptr);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Clears text and graphics.
  void cls();
  // The next text starts at (col, row); cursor 0 hides the text cursor.
  void locate(int col, int row, std::optional<int> cursor = std::nullopt);
  // Text colour, two further colour values, attribute (4 normal, 5 highlighted).
  void color(std::optional<int> fg, std::optional<int> b1 = std::nullopt,
             std::optional<int> b2 = std::nullopt, std::optional<int> attr = std::nullopt);
  // Each character repaints its cells; the cursor moves by the text's width.
  void print(const Sjis& text, PrintEnd end);

  // From the last point drawn to `to`; or between two points. box: rectangle outline.
  void line(Point to, int color, DrawMode mode = DrawMode::Plain, bool box = false);
  void line(Point from, Point to, int color, DrawMode mode = DrawMode::Plain, bool box = false);
  // Horizontal radius r, vertical r * ratio. start == end == 0: whole ellipse; otherwise the
  // arc from start to end, fractions of a turn counter-clockwise from 3 o'clock.
  void circle(Point centre, float r, int color, float ratio, float start, float end);
  // Text drawn into the graphics, top left at `at`, 8x16 per half-width character times the
  // scales. Only set pixels are written, so drawing it again in colour 0 removes it.
  void symbol(Point at, const Sjis& text, float sx, float sy, int color, int mode);

  void beep();
  // Function key n (1 to 10) delivers `text` when pressed.
  void key(int n, const Sjis& text);
  // The next key as a one-character text, or empty; never waits.
  Sjis inkey();
  // Waits for a key (count 1).
  Sjis input1();
  [[noreturn]] void end();

  // Which keys do something now, for a backend that marks them; no step of the program and
  // not traced, so the trace and the picture are the same with or without it.
  void liveKeys(LiveKeys k) {
    if (k == now_.keys) return;
    m_.live_ = now_.keys = k;
    backend_.liveKeys(k);
    backend_.situation(now_);
  }
  // What the program reports of the wait it comes to from now on (waits.h), and the solid it
  // makes with the sweep positions drawn so far; the same kind of hint as the live keys. A new
  // wait has no live keys until the program says which, so that the line and the keys never
  // tell of two waits.
  void reportWait(const WaitReport& report);
  // How the program names its scenes, told once before its first wait; the backends find it in
  // the next situation they are told of.
  void nameScenes(SceneNamer namer) { now_.namer = namer; }
  void scene(const Sjis& solid, int step, int steps) {
    bool sameSolid = solid == now_.solid;
    if (sameSolid && step == now_.step && steps == now_.steps) return;
    // Told at every sweep position: the name is copied only when it changes.
    if (!sameSolid) now_.solid = solid;
    now_.step = step;
    now_.steps = steps;
    backend_.situation(now_);
  }
  const Situation& situation() const { return now_; }

  // Every frame shown from now on is also handed to `sink` (null: none).
  void setFrameSink(FrameSink* sink) { frames_.setSink(sink); }
  std::uint64_t framesShown() const { return frames_.framesShown(); }

  // One pass of a delay loop. Costs an increment until the next deadline.
  void tick() {
    if (++m_.ticks_ >= tickDeadline_) ticksReached();
  }
  // Runs up to n delay passes in one step, stopping short of the next pass at which anything
  // can happen (a look at the clock, a frame, a key due, the pass limit): that one is tick()'s.
  // Returns how many ran.
  std::uint64_t quietPasses(std::uint64_t n) {
    std::uint64_t t = m_.ticks_;
    // The delay's last pass: where the run-time may next sleep, and only there.
    delayEnd_ = n > ~std::uint64_t{0} - t ? ~std::uint64_t{0} : t + n;
    return quietTicks(n);
  }
  // The same for passes of a loop that is no delay: as many tick()s, the delay left alone.
  std::uint64_t quietTicks(std::uint64_t n) {
    std::uint64_t t = m_.ticks_;
    std::uint64_t room = tickDeadline_ > t ? tickDeadline_ - t - 1 : 0;
    std::uint64_t run = n < room ? n : room;
    m_.ticks_ = t + run;
    return run;
  }

  // What the backends see; read by the shell for its outputs.
  const Machine& machine() const { return m_; }
  const Framebuffer& graphics() const { return m_.graphics(); }
  const TextPlane& text() const { return m_.text(); }
  std::uint64_t delayPasses() const { return m_.delayPasses(); }
  const Palette& palette() const { return m_.palette(); }
  void setPalette(const Palette& p) { m_.setPalette(p); }

  Point pen() const { return pen_; }
  int textColor() const { return fg_; }
  int textAttr() const { return attr_; }
  bool cursorShown() const { return cursor_ != 0; }
  int cursorCol() const { return cur_.col; }
  int cursorRow() const { return cur_.row; }

  class Record;
  // Writes the delay passes run since the last entry as one "ticks" entry.
  void flushTicks();

 private:
  // The trace entry for `op`, its values given to it by fill(Record&).
  template <class Fill>
  void traced(const char* op, const Fill& fill);
  [[gnu::noinline]] void traceEntry(const char* op, const void* fill,
                                    void (*name)(Record&, const void*));
  // The backend's turn between two program steps.
  void step() {
    lastWasEmptyInkey_ = false;
    frames_.step(m_);
  }
  void ticksReached();
  void waitIdle();
  // `from` null: from the pen. A pointer, not an optional: passed in registers.
  void draw(const Point* from, Point to, int color, DrawMode mode, bool box);
  [[gnu::noinline]] void traceLine(const Point* from, Point to, int color, DrawMode mode, bool box);
  void drawLine(Point from, Point to, int color, DrawMode mode, bool box);
  // The first pass after a change shows it (when a frame is due), so that a picture drawn
  // before a delay is on the screen for the whole delay.
  void changed() {
    ++m_.version_;
    tickDeadline_ = 0;
  }

  Machine m_;
  Backend& backend_;
  FramePolicy frames_;
  Trace* trace_;
  std::uint64_t tickDeadline_ = 0;
  std::uint64_t delayEnd_ = 0;
  std::uint64_t tracedTicks_ = 0;
  bool lastWasEmptyInkey_ = false;
  std::uint64_t ticksAtEmptyInkey_ = 0;

  Point pen_{};
  TextPlane::Cursor cur_{0, 0};
  int cursor_ = 1;
  int fg_ = 7, attr_ = kAttrNormal;
  Situation now_;
};

}  // namespace kt
