// Runs the program, or one routine of it, on the headless screen with a key script, keeping
// every run-time operation for the test to inspect.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "program/routines.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/runtime.h"
#include "runtime/sjis.h"
#include "runtime/stop.h"
#include "runtime/trace.h"

namespace kt::test {

inline std::vector<ScriptToken> script(std::string_view s) {
  ScriptParse parsed = parseScript(s);
  EXPECT_EQ(parsed.error, "") << s;
  return parsed.tokens;
}

struct Headless {
  explicit Headless(std::string_view keys, std::uint64_t passLimit = 0)
      : backend(script(keys), passLimit),
        trace([this](const TraceOp& op) { ops.push_back(op); }),
        rt(backend, &trace),
        p(rt) {
    p.onContinue = [this](const Program& q, Routine r) {
      visited.push_back(r);
      if (r == stopAt) {
        atStop = q.v;
        throw RunStopped{RunStopped::Reason::ScriptDone};
      }
    };
  }

  // Runs f(p) until it returns or the run stops; returns why it stopped (ScriptDone if f
  // returned).
  template <class F>
  RunStopped::Reason call(F f) {
    try {
      f(p);
    } catch (const RunStopped& s) {
      rt.flushTicks();
      return s.reason;
    }
    rt.flushTicks();
    return RunStopped::Reason::ScriptDone;
  }
  RunStopped::Reason run() {
    return call([](Program& q) { runProgram(q); });
  }

  // Operations named op, in order.
  std::vector<TraceOp> only(const std::string& op) const {
    std::vector<TraceOp> out;
    for (auto& o : ops)
      if (o.op == op) out.push_back(o);
    return out;
  }
  int count(const std::string& op) const { return static_cast<int>(only(op).size()); }
  std::uint64_t passes() const { return rt.delayPasses(); }
  ColorIndex px(int x, int y) const { return rt.graphics().at(x, y); }
  const TextCell& cell(int col, int row) const { return rt.text().cell(col, row); }

  // Every hand-over in order; a run stops on reaching stopAt, keeping the state of then.
  std::vector<Routine> visited;
  Routine stopAt = nullptr;
  State atStop;

  std::vector<TraceOp> ops;
  HeadlessBackend backend;
  Trace trace;
  Runtime rt;
  Program p;
};

// The text of a row of the text layer as UTF-8, trailing blanks dropped.
inline std::string rowText(const TextPlane& t, int row) {
  Sjis s;
  for (int c = 0; c < kTextCols; ++c) {
    const TextCell& cell = t.cell(c, row);
    switch (cell.kind) {
      case TextCell::Kind::Empty:
        s.push_back(' ');
        break;
      case TextCell::Kind::Half:
        s.push_back(static_cast<char>(cell.code));
        break;
      case TextCell::Kind::FullLeft:
        s.push_back(static_cast<char>(cell.code >> 8));
        s.push_back(static_cast<char>(cell.code & 0xFF));
        break;
      case TextCell::Kind::FullRight:
        break;
    }
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return toUtf8(s);
}

}  // namespace kt::test
