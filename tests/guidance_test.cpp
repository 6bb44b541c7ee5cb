// The line that says what to do next, and the name of the scene, follow the wait the program
// is in: at every wait of a whole simulation of each figure, the wait as the trace shows it
// (what was drawn since the screen was cleared) decides what the line must say.
#include "runtime/guidance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "program/wait_kinds.h"
#include "simulation_script.h"

namespace kt::test {
namespace {

// The headless screen, keeping the program's situation at every wait and at every key typed
// while it runs, each with how many trace entries came before.
class Watcher : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  struct Seen {
    Situation s;
    std::size_t ops;
  };
  void situation(const Situation& s) override { now = s; }
  void waitForEvents(Machine& m) override {
    idle.push_back({now, ops ? ops->size() : 0});
    HeadlessBackend::waitForEvents(m);
  }
  std::uint64_t takeEvents(Machine& m, EventsAt at) override {
    bool waiting = m.keysWaiting();
    std::uint64_t next = HeadlessBackend::takeEvents(m, at);
    if (!waiting && m.keysWaiting()) running.push_back({now, ops ? ops->size() : 0});
    return next;
  }
  Situation now;
  std::vector<Seen> idle, running;
  const std::vector<TraceOp>* ops = nullptr;
};

struct WatchedRun {
  explicit WatchedRun(const std::string& keys)
      : backend(script(keys)),
        trace([this](const TraceOp& op) { ops.push_back(op); }),
        rt(backend, &trace),
        p(rt) {
    backend.ops = &ops;
    try {
      runProgram(p);
    } catch (const RunStopped&) {
    }
  }
  std::vector<TraceOp> ops;
  Watcher backend;
  Trace trace;
  Runtime rt;
  Program p;
};

std::string text(const TraceOp& op, const char* k) {
  return op.s(k);
}
double number(const TraceOp& op, const char* k) {
  return op.has(k) ? op.f(k) : -1;
}

// The wait the program is in after the first n trace entries, told from what they drew since
// the screen was last cleared, by the screens' rules.
std::string waitFromTrace(const std::vector<TraceOp>& ops, std::size_t n) {
  std::size_t cls = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (ops[i].op == "cls") cls = i;
  bool grid = false, speed = false, interval = false, after = false;
  std::size_t lastMarkErased = cls;
  bool markShown = false;
  for (std::size_t i = cls; i < n; ++i) {
    const TraceOp& o = ops[i];
    std::string t = text(o, "text");
    if (o.op == "symbol" && t == "サンプル図形の回転シミュレ－ション") grid = true;
    if (o.op == "print" && t == "移動速度") speed = true;
    if (o.op == "print" && t == "回転間隔") interval = true;
    if (o.op == "print" && t == "同じ図形のシミュレ－ション") after = true;
    if (o.op == "symbol" && t == "▼" && number(o, "x") == 620) {
      markShown = number(o, "color") == 11;
      if (!markShown) lastMarkErased = i;
    }
  }
  if (grid) return "grid";
  if (interval) return "interval";
  if (speed) return "speed";
  if (after) return "after menu";
  if (!markShown) return "?";
  // A wait prompt: what was drawn or read since the one before tells which.
  bool first = lastMarkErased == cls, paused = false, outline = false, thick = false;
  double passes = 0;
  for (std::size_t i = lastMarkErased; i < n; ++i) {
    const TraceOp& o = ops[i];
    if (o.op == "inkey" && text(o, "got") == "ﾁ") paused = true;
    if (o.op == "ticks") passes += number(o, "n");
    if (o.op == "line" && number(o, "color") == 15) outline = true;
    if (o.op == "line" && number(o, "color") == 5) thick = true;
    if (o.op == "circle" && number(o, "color") == 15) outline = true;
    if (o.op == "circle" && number(o, "color") == 5) thick = true;
  }
  if (first) return "figure";
  if (paused) return "paused";
  if (thick) return "thick";
  if (outline) return "outline";
  // More than the prompts' own delays: the sweep ran.
  if (passes > 100000) return "swept";
  return "?";
}

struct Expect {
  const char* wait;
  WaitKind kind;
  const char* says;  // a part of the line that says what this wait is
};
const Expect kExpected[] = {
    {"grid", WaitKind::Grid, "図形を選んで"},
    {"speed", WaitKind::Speed, "速さ"},
    {"interval", WaitKind::Interval, "間隔"},
    {"figure", WaitKind::Figure, "Enter で次へ"},
    {"paused", WaitKind::Paused, "一時停止中 ― Enter で続ける"},
    {"swept", WaitKind::SweepDone, "Enter で次へ"},
    {"outline", WaitKind::OutlineDone, "Enter で次へ"},
    {"thick", WaitKind::ThickDone, "Enter で次へ"},
    {"after menu", WaitKind::AfterMenu, "2 別の図形"},
};

const Expect* expected(const std::string& wait) {
  for (const Expect& e : kExpected)
    if (wait == e.wait) return &e;
  return nullptr;
}

bool has(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

// What a line before a stage says that Enter starts.
const char* announces(const std::string& stage) {
  if (stage == "sweep") return "Enter で次へ：図形が回りはじめます";
  if (stage == "outline") return "Enter で次へ：回転体の外形をかきます";
  if (stage == "thick") return "Enter で次へ：もとの図形を太い線でかきます";
  if (stage == "menu") return "Enter で次へ：メニューに進みます";
  return "?";
}

// The stage the trace draws first after entry n: the sweep's first positions (on the far
// halves of their ellipses, colour 3), the outline (15), the thick figure (5) or the menu.
std::string drawnAfter(const std::vector<TraceOp>& ops, std::size_t n) {
  for (std::size_t i = n; i < ops.size(); ++i) {
    const TraceOp& o = ops[i];
    if (o.op == "print" && text(o, "text") == "同じ図形のシミュレ－ション") return "menu";
    if (o.op != "line" && o.op != "circle") continue;
    double c = number(o, "color");
    if (c == 3) return "sweep";
    if (c == 15) return "outline";
    if (c == 5) return "thick";
  }
  return "nothing";
}

// A key is named in the line exactly when it does something.
void keysNamedAsLive(const Situation& s, const std::string& where) {
  std::string line = guidance(s);
  EXPECT_EQ(has(line, "Enter"), s.keys.has(LiveKey::Enter)) << where << ": " << line;
  EXPECT_EQ(has(line, "F6"), s.keys.has(LiveKey::F6)) << where << ": " << line;
  EXPECT_EQ(has(line, "F10"), s.keys.has(LiveKey::F10)) << where << ": " << line;
}

// Each figure's waits for Enter after its generating figure's, by its stages: every figure
// with straight sides draws the outline of its solid after the sweep, the round ones (sphere,
// torus, ring) go from the sweep to the thick figure, and the cylinder and the cone alone
// wait once more after the thick figure, before the menu.
struct FigureWaits {
  int w;
  std::vector<const char*> waits;
};
const FigureWaits kFigureWaits[] = {
    {1, {"swept", "outline", "thick"}},
    {2, {"swept", "outline", "thick"}},
    {3, {"swept", "outline"}},
    {4, {"swept", "outline"}},
    {5, {"swept"}},
    {6, {"swept", "outline"}},
    {7, {"swept", "outline"}},
    {8, {"swept", "outline"}},
    {9, {"swept"}},
    {10, {"swept"}},
};

// What Enter starts at each of those waits: the stage after it, and the menu after the last.
std::string nextOf(const std::string& wait, const FigureWaits& f) {
  if (wait == "figure") return "sweep";
  if (wait == "paused") return "sweep";
  for (std::size_t k = 0; k < f.waits.size(); ++k) {
    if (wait != f.waits[k]) continue;
    if (k + 1 == f.waits.size()) return wait == std::string("thick") ? "menu" : "thick";
    return f.waits[k + 1];
  }
  return "?";
}

// One whole simulation of every figure, paused once, then back to the grid: at every wait the
// line says what the wait is, names the keys that act, and at a wait between two stages names
// the stage that Enter then draws, as the figure's stages have it and as the trace shows.
TEST(Guidance, EveryWaitOfEveryFigureSaysWhatEnterDrawsNext) {
  for (const FigureWaits& f : kFigureWaits) {
    const int w = f.w;
    SCOPED_TRACE("figure " + std::to_string(w));
    WatchedRun r(toFigure(w, 1, 1) + " ENTER F6@400000 ENTER" +
                 enters(static_cast<int>(f.waits.size())) + " 2 ENTER");
    std::vector<std::string> waits;
    for (const auto& seen : r.backend.idle) {
      std::string wait = waitFromTrace(r.ops, seen.ops);
      const Expect* e = expected(wait);
      if (!e)
        for (std::size_t i = seen.ops > 30 ? seen.ops - 30 : 0; i < seen.ops; ++i)
          ADD_FAILURE() << r.ops[i].json();
      ASSERT_NE(e, nullptr) << "a wait the trace does not explain, after " << seen.ops;
      waits.push_back(wait);
      std::string line = guidance(seen.s);
      EXPECT_EQ(seen.s.wait.kind, static_cast<int>(e->kind)) << wait;
      EXPECT_TRUE(has(line, e->says)) << wait << ": " << line;
      keysNamedAsLive(seen.s, wait);
      if (wait == "paused" || !has(e->says, "Enter で次へ")) continue;
      std::string next = nextOf(wait, f);
      EXPECT_EQ(line, announces(next)) << wait;
      EXPECT_EQ(drawnAfter(r.ops, seen.ops), next) << wait;
    }
    // Every kind of wait of the figure came, in the order of its stages.
    std::vector<std::string> want = {"grid", "speed", "interval", "figure", "paused"};
    want.insert(want.end(), f.waits.begin(), f.waits.end());
    want.insert(want.end(), {"after menu", "grid"});
    // A screen that takes several keys (the grid's arrows, a digit then Enter) waits again.
    std::vector<std::string> got;
    for (const std::string& wait : waits)
      if (got.empty() || got.back() != wait) got.push_back(wait);
    EXPECT_EQ(got, want);

    // The F6 typed during the sweep found the sweep saying that F6 and Space pause it.
    ASSERT_EQ(r.backend.running.size(), 1u);
    const Situation& s = r.backend.running[0].s;
    EXPECT_EQ(s.wait.kind, static_cast<int>(WaitKind::Sweep));
    EXPECT_EQ(guidance(s), "回っています ― F6（スペース）で一時停止");
    keysNamedAsLive(s, "sweep");
  }
}

// The scene's name counts the sweep's positions as the loop draws them: 100 with the wide
// interval, 140 with the narrow one, for figure 1.
TEST(Guidance, SceneNamesTheSolidAndCountsTheSweepPositions) {
  struct Case {
    int interval;
    int positions;
  };
  for (Case c : {Case{1, 100}, Case{3, 140}}) {
    WatchedRun r(toFigure(1, 1, c.interval) + " ENTER F6@" + std::to_string(38 * 20101 + 20000) +
                 " ENTER");
    // F6 typed in the 39th position's delay pauses at the 40th; the sweep then runs to its end.
    std::vector<std::string> labels;
    for (const auto& seen : r.backend.idle) labels.push_back(sceneLabel(seen.s));
    std::string n = std::to_string(c.positions);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "円柱のシミュレーション：もとの図形"),
              labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(),
                        "円柱のシミュレーション：40 / " + n + "（一時停止中）"),
              labels.end());
    EXPECT_EQ(labels.back(), "円柱のシミュレーション：" + n + " / " + n);
    // The grid names the figure its frame is on, the first cell's cylinder.
    EXPECT_EQ(labels.front(), "サンプル図形を選ぶ画面：円柱ができる図形");
  }
}

TEST(Guidance, ReadingsAreMarkedOverTheirKanjiOnly) {
  Situation s;
  s.wait = {static_cast<int>(WaitKind::Paused),
            "{一時停止中|いちじていしちゅう} ― Enter で{続|つづ}ける"};
  s.keys = LiveKey::Enter;
  EXPECT_EQ(guidanceMarked(s), "{一時停止中|いちじていしちゅう} ― Enter で{続|つづ}ける");
  EXPECT_EQ(guidance(s), "一時停止中 ― Enter で続ける");
  // Between two waits nothing is to be done, whatever the kind.
  s.keys = {};
  EXPECT_EQ(guidance(s), "");
  EXPECT_EQ(withoutReadings("a{b|c"), "ab");
}

}  // namespace
}  // namespace kt::test
