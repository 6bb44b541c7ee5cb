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

// One trace entry: filled with the operation's values, emitted when done.
class Runtime::Record {
 public:
  Record(Runtime& rt, const char* op) : rt_(rt) {
    rt_.flushTicks();
    op_ = &rt_.trace_->blank(op);
  }
  // noexcept, so that the browser build makes none of these calls through its exception
  // handling (a trace that cannot grow for want of memory ends the program either way).
  Record& n(const char* k, std::int64_t v) noexcept { return add(k, v); }
  Record& r(const char* k, float v) noexcept { return add(k, v); }
  Record& t(const char* k, const Sjis& v) noexcept { return add(k, toUtf8(v)); }
  template <class V>
  Record& opt(const char* k, const std::optional<V>& v) noexcept {
    return v ? add(k, static_cast<std::int64_t>(*v)) : *this;
  }
  ~Record() {
    op_->ms = rt_.backend_.clockMs();
    rt_.trace_->emit(*op_);
  }

 private:
  Record& add(const char* k, TraceOp::Value v) {
    op_->fields.emplace_back(k, std::move(v));
    return *this;
  }
  Runtime& rt_;
  TraceOp* op_;
};

// Out of line, so that an operation without a trace pays one test for its entry and nothing
// more: the run-time makes millions of them. One function makes every entry, each operation
// adding only how it names its values.
template <class Fill>
void Runtime::traced(const char* op, const Fill& fill) {
  traceEntry(op, &fill, [](Record& rec, const void* f) { (*static_cast<const Fill*>(f))(rec); });
}

void Runtime::traceEntry(const char* op, const void* fill, void (*name)(Record&, const void*)) {
  Record rec(*this, op);
  name(rec, fill);
}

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

void Runtime::waitIdle() {
  frames_.waitForKey(m_);
  // Time may have moved on while idle: the next deadline is set afresh.
  tickDeadline_ = 0;
}

void Runtime::ticksReached() {
  tickDeadline_ = frames_.ticksDue(m_, m_.ticks_, delayEnd_);
}

void Runtime::cls() {
  if (trace_) traced("cls", [](Record&) {});
  m_.clearGraphics();
  m_.text_.clear();
  cur_ = {0, 0};
  changed();
  step();
}

void Runtime::locate(int col, int row, std::optional<int> cursor) {
  if (trace_)
    traced("locate", [&](Record& r) { r.n("col", col).n("row", row).opt("cursor", cursor); });
  cur_ = {clampPos(col), clampPos(row)};
  if (cursor) cursor_ = *cursor;
  step();
}

void Runtime::color(std::optional<int> fg, std::optional<int> b1, std::optional<int> b2,
                    std::optional<int> attr) {
  if (trace_)
    traced("color",
           [&](Record& r) { r.opt("fg", fg).opt("b1", b1).opt("b2", b2).opt("attr", attr); });
  if (fg) fg_ = *fg;
  if (attr) attr_ = *attr;
  step();
}

void Runtime::print(const Sjis& text, PrintEnd end) {
  if (trace_)
    traced("print", [&](Record& r) { r.t("text", text).n("end", static_cast<int>(end)); });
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
  // The entry apart, so that a line without a trace keeps its values in registers.
  if (trace_) return traceLine(given, to, color, mode, box);
  drawLine(given ? *given : pen_, to, color, mode, box);
}

void Runtime::traceLine(const Point* given, Point to, int color, DrawMode mode, bool box) {
  traced("line", [&](Record& rec) {
    if (given) rec.r("x1", given->x).r("y1", given->y);
    rec.r("x2", to.x)
        .r("y2", to.y)
        .n("color", color)
        .n("mode", static_cast<int>(mode))
        .n("box", box);
  });
  drawLine(given ? *given : pen_, to, color, mode, box);
}

void Runtime::drawLine(Point from, Point to, int color, DrawMode mode, bool box) {
  // Only the two modes exist; any other value draws plainly.
  if (mode != DrawMode::Xor) mode = DrawMode::Plain;
  m_.drawLine(from, to, paletteIndex(color), mode, box);
  pen_ = to;
  changed();
  step();
}

void Runtime::circle(Point centre, float r, int color, float ratio, float start, float end) {
  if (trace_)
    traced("circle", [&](Record& rec) {
      rec.r("x", centre.x)
          .r("y", centre.y)
          .r("r", r)
          .n("color", color)
          .r("ratio", ratio)
          .r("start", start)
          .r("end", end);
    });
  bool whole = start == 0 && end == 0;
  m_.drawEllipse(centre, r, static_cast<double>(r) * ratio, whole, start, end, paletteIndex(color));
  pen_ = centre;
  changed();
  step();
}

void Runtime::symbol(Point at, const Sjis& text, float sx, float sy, int color, int mode) {
  if (trace_)
    traced("symbol", [&](Record& rec) {
      rec.r("x", at.x)
          .r("y", at.y)
          .t("text", text)
          .r("sx", sx)
          .r("sy", sy)
          .n("color", color)
          .n("mode", mode);
    });
  m_.drawText(at, text, sx, sy, paletteIndex(color));
  changed();
  step();
}

void Runtime::beep() {
  if (trace_) traced("beep", [](Record&) {});
  backend_.beep();
  step();
}

void Runtime::key(int n, const Sjis& text) {
  if (trace_) traced("key", [&](Record& r) { r.n("n", n).t("text", text); });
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
  if (trace_) traced("inkey", [&](Record& r) { r.t("got", got); });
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
  if (trace_) traced("input", [&](Record& r) { r.t("got", got); });
  return got;
}

void Runtime::end() {
  if (trace_) traced("end", [](Record&) {});
  throw RunStopped{RunStopped::Reason::ProgramEnd};
}

}  // namespace kt
