// Reads one simulation back out of a trace: the generating figure, the sweep positions with
// their poll and delay, the outline chords, the thick figure and every wait prompt.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/trace.h"
#include "runtime/types.h"

namespace kt::test {

inline const std::string kF6 = "ﾁ";
inline const std::string kEnter = "\r";
inline const std::string kHint = "Ｆ６で停止";

struct Position {
  std::vector<const TraceOp*> draws;
  std::string polled;       // what the poll read
  bool polledOnce = false;  // exactly one poll after the lines
  bool paused = false;
  std::int64_t delay = -1;  // passes after the position (after its pause, if any)
};

struct Prompt {
  std::int64_t delayBefore = -1;   // passes run before the queue was emptied
  bool emptiedBeforeBeep = false;  // the last read before the beep found nothing
  bool beepBeforeMark = false;
  std::vector<std::string> flushed;  // keys dropped before the mark was shown
  std::vector<std::string> read;     // keys read while the mark was shown
  bool removed = false;              // the mark erased at the end
  bool pause = false;
};

struct Simulation {
  bool found = false;
  std::vector<const TraceOp*> figure, outline, thick, stray;
  std::vector<Position> sweep;
  std::vector<Prompt> prompts;
  int stageWaits = 0, pauseWaits = 0;
  bool menu = false;  // the hint was erased: the after-simulation menu follows
  std::size_t end = 0;
};

inline bool isDraw(const TraceOp& op) {
  return op.op == "line" || op.op == "circle";
}

inline bool isMark(const TraceOp& op, const std::string& text, int colour) {
  return op.op == "symbol" && op.s("text") == text && op.i("color") == colour;
}

inline bool isWaitMark(const TraceOp& op, int colour) {
  return isMark(op, "▼", colour) && op.f("x") == 620 && op.f("y") == 380;
}

// The simulation screen begins with a clear, text colour 2 and the axis mark on row 1.
inline std::size_t findSimulation(const std::vector<TraceOp>& ops, std::size_t from) {
  for (std::size_t i = from; i + 2 < ops.size(); ++i)
    if (ops[i].op == "cls" && ops[i + 1].op == "color" && ops[i + 1].i("fg") == 2 &&
        ops[i + 2].op == "locate" && ops[i + 2].i("col") == 39 && ops[i + 2].i("row") == 1)
      return i;
  return ops.size();
}

inline Simulation parseSimulation(const std::vector<TraceOp>& ops, std::size_t from = 0) {
  Simulation sim;
  std::size_t i = findSimulation(ops, from);
  if (i == ops.size()) return sim;
  sim.found = true;
  // Skip the frame up to the F6 hint.
  while (i < ops.size() && !isMark(ops[i], kHint, 9)) ++i;
  ++i;

  enum class Sweep { Idle, Lines, AwaitPause, InPause, Delay, Done } st = Sweep::Idle;
  std::int64_t lastTicks = -1;
  Prompt* prompt = nullptr;
  bool markShown = false;
  for (; i < ops.size(); ++i) {
    const TraceOp& op = ops[i];
    const bool sweeping = sim.stageWaits == 1;
    if (op.op == "cls") break;
    if (isMark(op, kHint, 0)) {
      sim.menu = true;
      ++i;
      break;
    }
    if (isDraw(op)) {
      if (sim.stageWaits == 0) {
        sim.figure.push_back(&op);
      } else if (sweeping) {
        if (st == Sweep::Idle || st == Sweep::Done) {
          sim.sweep.emplace_back();
          st = Sweep::Lines;
        }
        if (st == Sweep::Lines)
          sim.sweep.back().draws.push_back(&op);
        else
          sim.stray.push_back(&op);
      } else if (op.i("color") == 15) {
        sim.outline.push_back(&op);
      } else if (op.i("color") == 5) {
        sim.thick.push_back(&op);
      } else {
        sim.stray.push_back(&op);
      }
      continue;
    }
    if (op.op == "ticks") {
      lastTicks = op.i("n");
      if (sweeping && st == Sweep::Delay) {
        sim.sweep.back().delay = lastTicks;
        st = Sweep::Done;
      }
      continue;
    }
    if (op.op == "inkey") {
      const std::string got = op.s("got");
      if (sweeping && st == Sweep::Lines) {
        Position& pos = sim.sweep.back();
        pos.polled = got;
        pos.polledOnce = true;
        st = got == kF6 ? Sweep::AwaitPause : Sweep::Delay;
      } else if (markShown) {
        if (!got.empty()) prompt->read.push_back(got);
      } else {
        if (!prompt) {
          sim.prompts.emplace_back();
          prompt = &sim.prompts.back();
          prompt->delayBefore = lastTicks;
        }
        if (!got.empty()) prompt->flushed.push_back(got);
        prompt->emptiedBeforeBeep = got.empty();
      }
      continue;
    }
    if (op.op == "beep" && prompt && !markShown) {
      prompt->beepBeforeMark = true;
      continue;
    }
    if (isWaitMark(op, 11) && prompt) {
      markShown = true;
      if (sweeping && st == Sweep::AwaitPause) {
        prompt->pause = true;
        sim.sweep.back().paused = true;
        st = Sweep::InPause;
      }
      continue;
    }
    if (isWaitMark(op, 0) && prompt) {
      prompt->removed = true;
      if (prompt->pause) {
        ++sim.pauseWaits;
        st = Sweep::Delay;
      } else {
        ++sim.stageWaits;
        if (sim.stageWaits == 1) st = Sweep::Idle;
      }
      prompt = nullptr;
      markShown = false;
      lastTicks = -1;
      continue;
    }
  }
  sim.end = i;
  return sim;
}

// Both ends of a line or the centre of a circle.
inline Point from(const TraceOp& op) {
  return {op.f("x1"), op.f("y1")};
}
inline Point to(const TraceOp& op) {
  return {op.f("x2"), op.f("y2")};
}
inline Point centre(const TraceOp& op) {
  return {op.f("x"), op.f("y")};
}
inline double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace kt::test
