#include "runtime/runtime.h"

#include <algorithm>
#include <optional>

#include "runtime/sjis.h"
#include "runtime/stop.h"
#include "runtime/trace.h"

namespace kt {

namespace {

ColorIndex paletteIndex(int c) {
  return static_cast<ColorIndex>(c & 15);
}

// Keeps text positions in a range where stepping them never overflows.
int clampPos(int v) {
  return std::clamp(v, -1000, 1000);
}

}  // namespace

// Collects one trace entry; a no-op without a trace. Without one it holds a null pointer and
// each call is a test and nothing else: the run-time makes one for every operation.
class Runtime::Record {
 public:
  Record(Runtime& rt, const char* op) : rt_(rt) {
    if (rt_.trace_) begin(op);
  }
  // noexcept, so that the browser build makes none of these calls through its exception
  // handling (a trace that cannot grow for want of memory ends the program either way).
  Record& n(const char* k, std::int64_t v) noexcept {
    if (op_) add(k, v);
    return *this;
  }
  Record& r(const char* k, float v) noexcept {
    if (op_) add(k, v);
    return *this;
  }
  Record& t(const char* k, const Sjis& v) noexcept {
    if (op_) add(k, toUtf8(v));
    return *this;
  }
  template <class V>
  Record& opt(const char* k, const std::optional<V>& v) noexcept {
    if (op_ && v) add(k, static_cast<std::int64_t>(*v));
    return *this;
  }
  ~Record() {
    if (op_) finish();
  }

 private:
  [[gnu::noinline]] void begin(const char* op) {
    rt_.flushTicks();
    op_ = &rt_.trace_->blank(op);
  }
  [[gnu::noinline]] void finish() {
    op_->ms = rt_.backend_.clockMs();
    rt_.trace_->emit(*op_);
  }
  void add(const char* k, TraceOp::Value v) { op_->fields.emplace_back(k, std::move(v)); }
  Runtime& rt_;
  TraceOp* op_ = nullptr;
};

Runtime::Runtime(Backend& backend, Trace* trace)
    : backend_(backend), frames_(backend), trace_(trace) {}

void Runtime::reportWait(const WaitReport& report) {
  if (report == now_.wait) return;
  now_.wait = report;
  if (!now_.keys.empty()) backend_.liveKeys(m_.live_ = now_.keys = LiveKeys());
  backend_.situation(now_);
}

void Runtime::flushTicks() {
  if (!trace_ || m_.ticks_ == tracedTicks_) return;
  TraceOp op;
  op.op = "ticks";
  op.fields.emplace_back("n", static_cast<std::int64_t>(m_.ticks_ - tracedTicks_));
  op.ms = backend_.clockMs();
  tracedTicks_ = m_.ticks_;
  trace_->emit(op);
}

void Runtime::step() {
  lastWasEmptyInkey_ = false;
  frames_.step(m_);
}

void Runtime::waitIdle() {
  frames_.waitForKey(m_);
  // Time may have moved on while idle: the next deadline is set afresh.
  tickDeadline_ = 0;
}

void Runtime::ticksReached() {
  tickDeadline_ = frames_.ticksDue(m_, m_.ticks_, delayEnd_);
}

void Runtime::cls() {
  { Record(*this, "cls"); }
  m_.clearGraphics();
  m_.text_.clear();
  cur_ = {0, 0};
  changed();
  step();
}

void Runtime::locate(int col, int row, std::optional<int> cursor) {
  { Record(*this, "locate").n("col", col).n("row", row).opt("cursor", cursor); }
  cur_ = {clampPos(col), clampPos(row)};
  if (cursor) cursor_ = *cursor;
  step();
}

void Runtime::color(std::optional<int> fg, std::optional<int> b1, std::optional<int> b2,
                    std::optional<int> attr) {
  { Record(*this, "color").opt("fg", fg).opt("b1", b1).opt("b2", b2).opt("attr", attr); }
  if (fg) fg_ = *fg;
  if (attr) attr_ = *attr;
  step();
}

void Runtime::print(const Sjis& text, PrintEnd end) {
  { Record(*this, "print").t("text", text).n("end", static_cast<int>(end)); }
  cur_ = m_.text_.write(cur_, text, paletteIndex(fg_), attr_);
  if (end == PrintEnd::NewLine) cur_ = {0, cur_.row + 1};
  cur_ = {clampPos(cur_.col), clampPos(cur_.row)};
  changed();
  step();
}

void Runtime::line(Point to, int color, DrawMode mode, bool box) {
  draw(nullptr, to, color, mode, box);
}

void Runtime::line(Point from, Point to, int color, DrawMode mode, bool box) {
  draw(&from, to, color, mode, box);
}

void Runtime::draw(const Point* given, Point to, int color, DrawMode mode, bool box) {
  {
    Record rec(*this, "line");
    if (given) rec.r("x1", given->x).r("y1", given->y);
    rec.r("x2", to.x)
        .r("y2", to.y)
        .n("color", color)
        .n("mode", static_cast<int>(mode))
        .n("box", box);
  }
  Point from = given ? *given : pen_;
  // Only the two modes exist; any other value draws plainly.
  if (mode != DrawMode::Xor) mode = DrawMode::Plain;
  m_.drawLine(from, to, paletteIndex(color), mode, box);
  pen_ = to;
  changed();
  step();
}

void Runtime::circle(Point centre, float r, int color, float ratio, float start, float end) {
  {
    Record(*this, "circle")
        .r("x", centre.x)
        .r("y", centre.y)
        .r("r", r)
        .n("color", color)
        .r("ratio", ratio)
        .r("start", start)
        .r("end", end);
  }
  bool whole = start == 0 && end == 0;
  m_.drawEllipse(centre, r, static_cast<double>(r) * ratio, whole, start, end, paletteIndex(color));
  pen_ = centre;
  changed();
  step();
}

void Runtime::symbol(Point at, const Sjis& text, float sx, float sy, int color, int mode) {
  {
    Record(*this, "symbol")
        .r("x", at.x)
        .r("y", at.y)
        .t("text", text)
        .r("sx", sx)
        .r("sy", sy)
        .n("color", color)
        .n("mode", mode);
  }
  m_.drawText(at, text, sx, sy, paletteIndex(color));
  changed();
  step();
}

void Runtime::beep() {
  { Record(*this, "beep"); }
  backend_.beep();
  step();
}

void Runtime::key(int n, const Sjis& text) {
  { Record(*this, "key").n("n", n).t("text", text); }
  m_.fkeys_.assign(n, text);
  step();
}

Sjis Runtime::inkey() {
  // A second empty read in a row means the program is waiting for a key.
  // Delay passes between the two reads count as steps of the program too.
  if (m_.keys_.empty() && lastWasEmptyInkey_ && m_.ticks_ == ticksAtEmptyInkey_)
    waitIdle();
  else
    frames_.step(m_);
  Sjis got;
  if (!m_.keys_.empty()) {
    got = std::move(m_.keys_.front());
    m_.keys_.pop_front();
  }
  { Record(*this, "inkey").t("got", got); }
  lastWasEmptyInkey_ = got.empty();
  ticksAtEmptyInkey_ = m_.ticks_;
  return got;
}

Sjis Runtime::input1() {
  lastWasEmptyInkey_ = false;
  frames_.step(m_);
  while (m_.keys_.empty()) waitIdle();
  Sjis got = std::move(m_.keys_.front());
  m_.keys_.pop_front();
  { Record(*this, "input").t("got", got); }
  return got;
}

void Runtime::end() {
  { Record(*this, "end"); }
  throw RunStopped{RunStopped::Reason::ProgramEnd};
}

}  // namespace kt
