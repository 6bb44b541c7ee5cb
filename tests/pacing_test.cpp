// The run-time's pacing and frames, on a fake clock: what a pupil sees of figure 1's sweep
// over time, frame by frame, and how long each picture stays.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program/program.h"
#include "runtime/backend.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/backends/headless/script.h"
#include "runtime/frame_policy.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"

namespace kt {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kPassNs = 2000;
constexpr std::int64_t kRefreshNs = 16'666'667;
// One look at the clock every 1000 passes: a frame or a wake-up is at most this late.
constexpr std::int64_t kCheckNs = 1000 * kPassNs;

struct Shown {
  std::int64_t atNs;
  std::uint64_t passes, version;
};
struct Wait {
  std::int64_t fromNs, toNs = 0;
  std::uint64_t passes, version, shownVersion;
};

// A screen whose time passes only when the run-time sleeps, or a present or a stall costs it.
class FakeScreen : public Backend {
 public:
  std::int64_t presentCostNs = 0;
  std::optional<std::uint64_t> stallAtPasses;  // the machine is busy elsewhere once, here
  std::int64_t stallNs = 0;
  std::vector<Key> keys;  // one for each wait; when they are used up the run stops
  std::vector<Shown> frames;
  std::vector<Wait> waits;
  std::int64_t t = 0;

  std::int64_t nowNs() const override { return t; }
  void pause(Machine&, std::int64_t ns) override { t = std::max(t, ns); }
  std::uint64_t takeEvents(Machine& m, EventsAt) override {
    if (stallAtPasses && m.delayPasses() >= *stallAtPasses) {
      t += stallNs;
      stallAtPasses.reset();
    }
    return kNoDeadline;
  }
  void waitForEvents(Machine& m) override {
    waits.push_back(
        {t, 0, m.delayPasses(), m.version(), frames.empty() ? ~0ull : frames.back().version});
    if (waits.size() > keys.size()) throw RunStopped{RunStopped::Reason::ScriptDone};
    t += 300 * kMs;  // the pupil reads, then presses the key
    waits.back().toNs = t;
    m.press(keys[waits.size() - 1]);
  }
  void present(const Machine& m) override {
    frames.push_back({t, m.delayPasses(), m.version()});
    t += presentCostNs;
  }
  std::int64_t refreshNs() const override { return kRefreshNs; }
};

// Figure 1 at `speed` (1 fastest), widest interval, to the wait after its sweep.
void runFigure1(FakeScreen& screen, int speed) {
  screen.keys = {Key::Enter};
  for (int i = 1; i < speed; ++i) screen.keys.push_back(Key::Down);
  screen.keys.insert(screen.keys.end(), {Key::Enter, Key::Enter, Key::Enter});
  Runtime rt(screen);
  Program p(rt);
  try {
    runProgram(p);
  } catch (const RunStopped&) {
  }
}

// The sweep of figure 1: 100 positions, each drawn and then held for a delay; after them a
// mark is drawn and the program waits.
struct Sweep {
  const Wait* before;         // the wait whose Enter starts the sweep
  std::vector<Shown> frames;  // shown during the positions' delays
  std::int64_t endNs;         // when the picture after the last position was shown
};

Sweep findSweep(const FakeScreen& s, std::uint64_t passesPerPosition) {
  Sweep w{&s.waits[s.waits.size() - 2], {}, s.waits.back().fromNs};
  std::uint64_t start = w.before->passes, end = start + 100 * passesPerPosition;
  for (const Shown& f : s.frames) {
    if (f.passes <= start) continue;
    if (f.passes > end) {
      w.endNs = std::min(w.endNs, f.atNs);
      continue;
    }
    w.frames.push_back(f);
  }
  return w;
}

TEST(Pacing, EverySweepPositionIsShownOnceForItsWholeDelay) {
  struct Case {
    const char* name;
    int speed;
    std::uint64_t passesPerPosition;
    std::int64_t presentCostNs;
  } cases[] = {
      {"fast", 1, 20101, 0},
      {"normal", 2, 40101, 0},
      {"slow", 3, 60101, 0},
      // An upload that takes a while comes out of the delay, not on top of it.
      {"fast, 5 ms to show a frame", 1, 20101, 5 * kMs},
  };
  double fastNs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen screen;
    screen.presentCostNs = c.presentCostNs;
    runFigure1(screen, c.speed);
    ASSERT_GE(screen.waits.size(), 5u);
    Sweep sw = findSweep(screen, c.passesPerPosition);
    std::uint64_t start = sw.before->passes;

    // One frame per position, shown at the first pass of its delay: the drawing is complete.
    ASSERT_EQ(sw.frames.size(), 100u);
    std::int64_t delayNs = static_cast<std::int64_t>(c.passesPerPosition) * kPassNs;
    for (std::size_t i = 0; i < sw.frames.size(); ++i) {
      EXPECT_EQ(sw.frames[i].passes, start + i * c.passesPerPosition + 1) << "position " << i;
      std::int64_t until = i + 1 < sw.frames.size() ? sw.frames[i + 1].atNs : sw.endNs;
      EXPECT_NEAR(static_cast<double>(until - sw.frames[i].atNs), static_cast<double>(delayNs),
                  static_cast<double>(kCheckNs + c.presentCostNs))
          << "position " << i << " held";
    }
    double sweepNs = static_cast<double>(sw.endNs - sw.before->toNs);
    EXPECT_NEAR(sweepNs, 100.0 * static_cast<double>(delayNs),
                0.0005 * 100 * static_cast<double>(delayNs));
    if (c.presentCostNs == 0 && c.speed == 1) fastNs = sweepNs;
    if (c.presentCostNs == 0 && c.speed > 1) {
      EXPECT_NEAR(sweepNs / fastNs, static_cast<double>(c.passesPerPosition) / 20101, 0.0005 * 3);
    }

    // The picture is complete before each wait; that frame comes at once, any other no
    // sooner than one refresh after the one before.
    for (const Wait& w : screen.waits) EXPECT_EQ(w.shownVersion, w.version);
    for (std::size_t i = 1; i < screen.frames.size(); ++i) {
      bool beforeAWait = false;
      for (const Wait& w : screen.waits)
        beforeAWait |= screen.frames[i].passes == w.passes && screen.frames[i].version == w.version;
      if (!beforeAWait) {
        EXPECT_GE(screen.frames[i].atNs - screen.frames[i - 1].atNs, kRefreshNs) << "frame " << i;
      }
    }
  }
}

TEST(Pacing, AStallIsGivenUpNotMadeGoodInABurst) {
  FakeScreen screen;
  // Half way through the sweep, which runs from a few thousand passes to two million.
  screen.stallAtPasses = 1'000'000;
  screen.stallNs = 1000 * kMs;
  runFigure1(screen, 1);
  ASSERT_FALSE(screen.stallAtPasses) << "the stall never came";
  Sweep sw = findSweep(screen, 20101);
  ASSERT_EQ(sw.frames.size(), 100u);
  std::int64_t delayNs = 20101 * kPassNs;
  int stalled = 0;
  for (std::size_t i = 0; i + 1 < sw.frames.size(); ++i) {
    std::int64_t held = sw.frames[i + 1].atNs - sw.frames[i].atNs;
    if (held > delayNs + kCheckNs) {
      ++stalled;
      EXPECT_LE(held, delayNs + 1000 * kMs + kCheckNs);
    } else {
      EXPECT_GE(held, delayNs - kCheckNs) << "position " << i << " hurried";
    }
  }
  EXPECT_EQ(stalled, 1);
  // The lost second is not made good: the sweep lasts that much longer.
  double sweepNs = static_cast<double>(sw.endNs - sw.before->toNs);
  EXPECT_NEAR(sweepNs, static_cast<double>(100 * delayNs + 1000 * kMs),
              static_cast<double>(60 * kMs));
}

// Behind the schedule by up to the lag cap (50 ms), the delays after a stall are shortened
// until the sweep is back on time; further behind, the time is given up and the sweep ends
// that much later. A look at the clock comes every kCheckNs, so the stall is seen up to that
// much smaller than it was.
TEST(Pacing, TheLagCapDecidesWhetherAStallIsMadeGood) {
  constexpr std::int64_t kLagCapNs = 50 * kMs;
  struct Case {
    const char* name;
    std::int64_t stallNs;
    bool madeGood;
  } cases[] = {
      {"just under the cap", kLagCapNs - 3 * kCheckNs, true},
      {"just over the cap", kLagCapNs + 3 * kCheckNs, false},
  };
  const std::int64_t delayNs = 20101 * kPassNs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen screen;
    screen.stallAtPasses = 1'000'000;
    screen.stallNs = c.stallNs;
    runFigure1(screen, 1);
    ASSERT_FALSE(screen.stallAtPasses) << "the stall never came";
    Sweep sw = findSweep(screen, 20101);
    ASSERT_EQ(sw.frames.size(), 100u);
    double sweepNs = static_cast<double>(sw.endNs - sw.before->toNs);
    double late = c.madeGood ? 0.0 : static_cast<double>(c.stallNs);
    EXPECT_NEAR(sweepNs, 100.0 * delayNs + late, 2.0 * kCheckNs);
  }
}

TEST(Pacing, LongDrawingWithoutDelaysIsShownAtTheRefreshRate) {
  FakeScreen screen;
  screen.keys = {Key::Enter};
  Runtime rt(screen);
  rt.inkey();
  rt.inkey();  // a wait: the blank screen is shown
  ASSERT_EQ(screen.frames.size(), 1u);
  std::int64_t from = screen.t;
  // Half a second of lines, a millisecond each.
  for (int i = 0; i < 500; ++i) {
    screen.t += kMs;
    rt.line({0, static_cast<float>(i % 400)}, {639, static_cast<float>(i % 400)}, 7);
  }
  std::int64_t to = screen.t;
  std::vector<Shown> during(screen.frames.begin() + 1, screen.frames.end());
  EXPECT_NEAR(static_cast<double>(during.size()), 500.0 * kMs / kRefreshNs, 3);
  for (std::size_t i = 1; i < during.size(); ++i) {
    std::int64_t gap = during[i].atNs - during[i - 1].atNs;
    EXPECT_GE(gap, kRefreshNs);
    EXPECT_LE(gap, kRefreshNs + 3 * kMs);
  }
  ASSERT_FALSE(during.empty());
  EXPECT_LE(during.front().atNs - from, kRefreshNs + 3 * kMs);
  EXPECT_LE(to - during.back().atNs, kRefreshNs + 3 * kMs);

  // After a delay, and after a wait, short drawing is new drawing: it is not shown half done.
  for (bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "after a wait" : "after a delay");
    // The long drawing's last picture is shown while the program still runs.
    screen.t += 20 * kMs;
    rt.locate(0, 0);
    ASSERT_EQ(screen.frames.back().version, rt.machine().version());
    if (wait) {
      screen.keys.push_back(Key::Enter);
      rt.inkey();
      rt.inkey();
    } else {
      for (int i = 0; i < 20101; ++i) rt.tick();
    }
    std::size_t before = screen.frames.size();
    screen.t += 30 * kMs;  // a while since the last frame
    for (int i = 0; i < 3; ++i) {
      screen.t += kMs;
      rt.line({0, 0}, {639, static_cast<float>(100 * i)}, 7);
    }
    std::uint64_t done = rt.machine().version();
    for (int i = 0; i < 100; ++i) rt.tick();
    ASSERT_EQ(screen.frames.size(), before + 1);
    EXPECT_EQ(screen.frames.back().version, done);
  }
}

// What a recorder attached to the run-time sees of a headless run: the same frames, on the
// virtual clock of 2 µs a pass.
class Recorder : public FrameSink {
 public:
  std::vector<Shown> frames;
  std::vector<double> waits;
  void frame(const Machine& m, double atMs) override {
    frames.push_back({static_cast<std::int64_t>(atMs * 1e6 + 0.5), m.delayPasses(), m.version()});
  }
  void waitBegins(double atMs) override { waits.push_back(atMs); }
};

TEST(Pacing, HeadlessFramesGoToAnAttachedSinkOnVirtualTime) {
  for (bool attached : {false, true}) {
    HeadlessBackend backend(parseScript("ENTER ENTER ENTER ENTER").tokens);
    Runtime rt(backend);
    Recorder rec;
    if (attached) rt.setFrameSink(&rec);
    Program p(rt);
    try {
      runProgram(p);
    } catch (const RunStopped&) {
    }
    if (!attached) {
      EXPECT_EQ(rt.framesShown(), 0u) << "frames made with no one to watch them";
      continue;
    }
    ASSERT_EQ(rec.waits.size(), 5u);
    // The sweep's positions: from the fourth wait, 100 delays of 20101 passes.
    std::vector<Shown> sweep;
    std::uint64_t start = 0;
    for (const Shown& f : rec.frames)
      if (static_cast<double>(f.atNs) <= rec.waits[3] * 1e6) start = f.passes;
    for (const Shown& f : rec.frames)
      if (f.passes > start && f.passes <= start + 100 * 20101) sweep.push_back(f);
    ASSERT_EQ(sweep.size(), 100u);
    for (std::size_t i = 1; i < sweep.size(); ++i)
      EXPECT_EQ(sweep[i].atNs - sweep[i - 1].atNs, 20101 * kPassNs) << "position " << i;
    EXPECT_EQ(rec.frames.size(), rt.framesShown());
  }
}

}  // namespace
}  // namespace kt
