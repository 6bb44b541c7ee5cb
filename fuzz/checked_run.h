// Runs the whole program headless from start-up on a key script and checks, as it goes, what
// must hold whatever keys come: drawing stays on the screen, the screens' variables stay in
// range, the grid shows exactly one frame, and the stack does not grow from one screen to
// the next. Shared by the fuzzer and the test that replays its inputs.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/raster.h"
#include "runtime/runtime.h"
#include "runtime/sjis.h"
#include "runtime/stop.h"
#include "runtime/trace.h"

namespace kt::fuzz {

// A run ends cleanly once this many delay passes have run: a few whole simulations.
constexpr std::uint64_t kPassLimit = 16'000'000;

struct CheckedRun {
  RunStopped::Reason reason = RunStopped::Reason::ScriptDone;
  std::vector<std::string> faults;  // empty when every invariant held
  std::uint64_t passes = 0;
  int idles = 0, gridIdles = 0, simulations = 0;
  unsigned figures = 0;  // bit w set when figure w ran
};

namespace detail {

inline bool whole(float v, int lo, int hi) {
  return std::floor(v) == v && v >= static_cast<float>(lo) && v <= static_cast<float>(hi);
}

inline bool onScreen(double x, double y) {
  return x >= 0 && x <= kScreenW - 1 && y >= 0 && y <= kScreenH - 1;
}

inline void frameBox(Framebuffer& fb, float xi, float yi) {
  raster::box(fb, {20 + 120 * xi, 120 + 120 * yi}, {140 + 120 * xi, 248 + 120 * yi}, 9,
              DrawMode::Xor);
}

inline bool sameText(const TextPlane& a, const TextPlane& b) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      const TextCell &x = a.cell(col, row), &y = b.cell(col, row);
      if (x.kind != y.kind || x.code != y.code || x.color != y.color || x.attr != y.attr)
        return false;
    }
  }
  return true;
}

class Checker {
 public:
  explicit Checker(CheckedRun& out) : out_(out) {}

  void fault(const std::string& what) {
    if (out_.faults.size() < 20) out_.faults.push_back(what);
  }

  // Every drawing operation as the program passed it.
  void op(const TraceOp& o) {
    if (o.op == "cls") {
      ++clsSinceEntry_;
    } else if (o.op == "line") {
      if (o.has("x1")) point(o, o.f("x1"), o.f("y1"));
      point(o, o.f("x2"), o.f("y2"));
    } else if (o.op == "circle") {
      double x = o.f("x"), y = o.f("y"), r = o.f("r"), ry = r * o.f("ratio");
      if (!(r >= 0) || !onScreen(x - r, y - ry) || !onScreen(x + r, y + ry))
        fault("circle off the screen: " + o.json());
    } else if (o.op == "symbol") {
      double x = o.f("x"), y = o.f("y");
      double w = static_cast<float>(textColumns(sj(o.s("text"))) * kCellW) * o.f("sx");
      double h = kCellH * o.f("sy");
      if (!onScreen(x, y) || !onScreen(x + w - 1, y + h - 1))
        fault("symbol off the screen: " + o.json());
    } else if (o.op == "locate") {
      if (o.i("col") < 0 || o.i("col") >= kTextCols || o.i("row") < 0 || o.i("row") >= kTextRows)
        fault("text position off the layer: " + o.json());
    }
  }

  void handOver(const Program& p, Routine r, std::ptrdiff_t depth) {
    current_ = r;
    clsSinceEntry_ = 0;
    if (handOverDepth_ < 0) handOverDepth_ = depth;
    if (depth != handOverDepth_)
      fault("hand-over at stack depth " + std::to_string(depth) + ", first at " +
            std::to_string(handOverDepth_));
    state(p, "hand-over");
    if (r == &SIMULATE) {
      ++out_.simulations;
      const State& v = p.v;
      if (whole(v.W, 1, 10)) out_.figures |= 1u << static_cast<int>(v.W);
      if (!whole(v.W, 1, 10) || v.W != v.XI + 1 + v.YI * 5)
        fault("SIMULATE with W = " + std::to_string(v.W));
    }
  }

  void idle(const Program& p, const Machine& m, std::ptrdiff_t depth) {
    ++out_.idles;
    state(p, "idle");
    auto& depths = idleDepths_[current_];
    depths.insert(depth);
    if (depths.size() > 8) fault("idle stack depths keep changing: " + std::to_string(depth));
    bool onGrid = current_ == &FIGSEL && clsSinceEntry_ == 1;
    if (!onGrid) return;
    ++out_.gridIdles;
    if (gridDepth_ < 0) gridDepth_ = depth;
    if (depth != gridDepth_)
      fault("grid idle at stack depth " + std::to_string(depth) + ", first at " +
            std::to_string(gridDepth_));
    if (!haveGrid_) {
      // The first drawing of the grid is the reference, its frame taken out.
      grid_ = m.graphics();
      frameBox(grid_, p.v.XI, p.v.YI);
      gridText_ = m.text();
      haveGrid_ = true;
    }
    Framebuffer want = grid_;
    frameBox(want, p.v.XI, p.v.YI);
    if (want.pixels() != m.graphics().pixels())
      fault("grid is not its first drawing with one frame at (" + std::to_string(p.v.XI) + "," +
            std::to_string(p.v.YI) + ")");
    if (!sameText(gridText_, m.text())) fault("grid text changed");
  }

 private:
  void point(const TraceOp& o, double x, double y) {
    if (!onScreen(x, y)) fault("line off the screen: " + o.json());
  }

  void state(const Program& p, const char* when) {
    const State& v = p.v;
    if (!whole(v.XI, 0, 4) || !whole(v.YI, 0, 1))
      fault(std::string("grid cursor out of range at ") + when + ": " + std::to_string(v.XI) + "," +
            std::to_string(v.YI));
    bool chooserRan = v.MENUSUNEXT != 0;
    bool ok = chooserRan ? (v.MENUSUNEXT == 2 || v.MENUSUNEXT == 4) && v.MENUNEXT >= 1 &&
                               v.MENUNEXT <= v.MENUSUNEXT
                         : v.MENUNEXT == 0;
    if (!ok)
      fault(std::string("chooser item out of range at ") + when + ": " +
            std::to_string(v.MENUNEXT) + " of " + std::to_string(v.MENUSUNEXT));
  }

  CheckedRun& out_;
  Routine current_ = nullptr;
  int clsSinceEntry_ = 0;
  std::ptrdiff_t handOverDepth_ = -1, gridDepth_ = -1;
  std::map<Routine, std::set<std::ptrdiff_t>> idleDepths_;
  bool haveGrid_ = false;
  Framebuffer grid_;
  TextPlane gridText_;
};

inline std::ptrdiff_t depthBelow(const void* base, const void* here) {
  return static_cast<const char*>(base) - static_cast<const char*>(here);
}

}  // namespace detail

// Not inlined, so that the stack depths it measures start from one fixed frame.
[[gnu::noinline]] inline CheckedRun runChecked(std::vector<ScriptToken> keys,
                                               std::uint64_t passLimit = kPassLimit) {
  CheckedRun out;
  detail::Checker check(out);
  const void* base = __builtin_frame_address(0);
  HeadlessBackend backend(std::move(keys), passLimit);
  Trace trace([&](const TraceOp& o) { check.op(o); });
  Runtime rt(backend, &trace);
  Program p(rt);
  p.onContinue = [&](const Program& q, Routine r) {
    check.handOver(q, r, detail::depthBelow(base, __builtin_frame_address(0)));
  };
  backend.onIdle = [&](Machine& m) {
    check.idle(p, m, detail::depthBelow(base, __builtin_frame_address(0)));
  };
  try {
    runProgram(p);
  } catch (const RunStopped& s) {
    out.reason = s.reason;
  }
  out.passes = rt.delayPasses();
  if (passLimit && out.passes > passLimit)
    check.fault("ran " + std::to_string(out.passes) + " passes, past the limit");
  return out;
}

}  // namespace kt::fuzz
