// Space stands for F6 and Escape for F10, on keyboards without a function row, only while the
// key they stand for does something: what the program asks of the run-time is then the same,
// operation for operation, as with the function key; at any other moment they give nothing,
// as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "simulation_script.h"

namespace kt::test {
namespace {

// The script's tokens with every `from` key pressed as `to` instead.
std::vector<ScriptToken> replaced(const std::string& keys, Key from, Key to) {
  std::vector<ScriptToken> t = script(keys);
  for (ScriptToken& k : t)
    if (k.key == from) k.key = to;
  return t;
}

struct Traced {
  explicit Traced(std::vector<ScriptToken> keys)
      : backend(std::move(keys)),
        trace([this](const TraceOp& op) { lines.push_back(op.json()); }),
        rt(backend, &trace),
        p(rt) {
    try {
      runProgram(p);
    } catch (const RunStopped& s) {
      reason = s.reason;
    }
    rt.flushTicks();
  }
  std::vector<std::string> lines;
  RunStopped::Reason reason = RunStopped::Reason::ScriptDone;
  HeadlessBackend backend;
  Trace trace;
  Runtime rt;
  Program p;
};

// A run of empty reads is one wait however often it looked.
std::vector<std::string> waitsFolded(std::vector<std::string> lines) {
  std::vector<std::string> out;
  for (std::string& l : lines)
    if (out.empty() || l != out.back() || l != R"({"op":"inkey","got":""})") out.push_back(l);
  return out;
}

TEST(StandInKeys, SpaceDuringASweepPausesItExactlyAsF6Does) {
  for (int w : {1, 5, 9}) {
    SCOPED_TRACE("figure " + std::to_string(w));
    std::string keys = toFigure(w, 1, 1) + " ENTER F6@300000 ENTER F6@20000 ENTER" +
                       enters(route(w).prompts - 1) + " 2 ENTER";
    Traced f6(script(keys));
    Traced space(replaced(keys, Key::F6, Key::Space));
    ASSERT_GT(f6.lines.size(), 1000u);
    EXPECT_EQ(space.lines, f6.lines);
    // Both paused twice.
    int pauses = 0;
    for (const std::string& l : f6.lines) pauses += l == R"({"op":"inkey","got":"ﾁ"})";
    EXPECT_EQ(pauses, 2);
  }
}

TEST(StandInKeys, EscapeOnTheGridEndsTheProgramAsF10Does) {
  for (const char* keys : {"F10", "RIGHT DOWN F10"}) {
    Traced f10(script(keys));
    Traced esc(replaced(keys, Key::F10, Key::Escape));
    EXPECT_EQ(f10.reason, RunStopped::Reason::ProgramEnd);
    EXPECT_EQ(esc.reason, RunStopped::Reason::ProgramEnd) << keys;
    EXPECT_EQ(esc.lines, f10.lines) << keys;
  }
}

// Where the key they stand for does nothing, Space and Escape give nothing: no beep on the grid
// or in a list, nothing dropped at a prompt, no pause or end anywhere. (Escape on the grid is
// F10's.)
TEST(StandInKeys, ElsewhereTheyGiveNothing) {
  struct Case {
    const char* where;
    std::string before, after;
  };
  const std::string sim = toFigure(1, 1, 1);
  const Case cases[] = {
      {"on the grid", "RIGHT", "LEFT"},
      {"in the speed list", "ENTER", "2 ENTER 1 ENTER"},
      {"at the generating figure", sim, "ENTER"},
      {"when the sweep is done", sim + " ENTER", "ENTER"},
      {"in a pause", sim + " ENTER F6@100000", "ENTER"},
      {"in the menu after", sim + enters(route(1).prompts), "2 ENTER"},
  };
  for (const Case& c : cases) {
    for (Key k : {Key::Space, Key::Escape}) {
      if (k == Key::Escape && c.before == "RIGHT") continue;
      SCOPED_TRACE(std::string(c.where) + (k == Key::Space ? ", Space" : ", Escape"));
      std::vector<ScriptToken> with = script(c.before);
      ScriptToken extra;
      extra.key = k;
      with.push_back(extra);
      for (const ScriptToken& t : script(c.after)) with.push_back(t);
      Traced plain(script(c.before + " " + c.after));
      Traced pressed(with);
      EXPECT_EQ(pressed.reason, plain.reason);
      EXPECT_EQ(waitsFolded(pressed.lines), waitsFolded(plain.lines));
    }
  }
}

}  // namespace
}  // namespace kt::test
